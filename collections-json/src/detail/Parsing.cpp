/*
 * Parses JSON text with the caller's parser. It replaces json-glib's "<data>" in error messages
 * with the caller's source name, and takes the root out of the parser so the caller owns it.
 */
#include "detail/Parsing.hpp"

#include <string>

#include <Quorvale/Error.hpp>

#include "detail/GLibErrors.hpp"
#include "detail/TextCheck.hpp"

namespace Quorvale::Json::detail {

NodeHolder parse(JsonParser* parser, std::string_view text, std::string_view source)
{
    check_text(text, source);
    GError* error = nullptr;
    if (!json_parser_load_from_data(parser, text.data(), static_cast<gssize>(text.size()), &error)) {
        const std::string_view message = error->message;
        // Example: with source "config.json", the message "<data>:1:5: ..." becomes
        // "config.json:1:5: ...". When source is data_source itself, the message is left alone.
        if (source != data_source && message.starts_with(data_source)) {
            std::string named = std::string(source) + std::string(message.substr(data_source.size()));
            g_free(error->message);
            // The new message belongs to the GError, so throw_error frees it together with the
            // error.
            error->message = g_strdup(named.c_str());
        }
        throw_error(error);
    }
    return take_root(parser);
}

NodeHolder take_root(JsonParser* parser)
{
    // Stealing leaves the parser without a root, so the same parser can load the next text, as the
    // JSON Lines reader does line after line.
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
