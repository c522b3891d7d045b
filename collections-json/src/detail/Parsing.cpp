#include "detail/Parsing.hpp"

#include <Quorvale/Error.hpp>

#include "detail/GLibErrors.hpp"

namespace Quorvale::Json::detail {

NodeHolder parse(JsonParser* parser, std::string_view text)
{
    GError* error = nullptr;
    if (!json_parser_load_from_data(parser, text.data(), static_cast<gssize>(text.size()), &error))
        throw_error(error);
    return take_root(parser);
}

NodeHolder take_root(JsonParser* parser)
{
    JsonNode* root = json_parser_steal_root(parser);
    if (!root)
        throw_no_value();
    return NodeHolder(root);
}

void throw_no_value()
{
    throw Error(g_quark_to_string(JSON_PARSER_ERROR), JSON_PARSER_ERROR_INVALID_DATA,
                "Parse error: the text holds no JSON value");
}

} // namespace Quorvale::Json::detail
