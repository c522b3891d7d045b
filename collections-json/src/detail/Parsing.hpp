#pragma once
// JSON text to nodes.

#include <string_view>

#include "Quorvale/Json/JsonGlibTypes.hpp"

namespace Quorvale::Json::detail {

// What json-glib calls text read from memory in its messages.
inline constexpr std::string_view data_source = "<data>";

// The value of `text`, checked (check_text), parsed by `parser` and taken from it. The
// parser's error is thrown, naming `source` where json-glib names "<data>"; so is text
// that holds no value, which json-glib takes as success without a root.
NodeHolder parse(JsonParser* parser, std::string_view text, std::string_view source = data_source);

// The root that `parser` loaded, taken from it; the no-value error when it loaded none.
NodeHolder take_root(JsonParser* parser);

// The failure of text that holds no JSON value.
[[noreturn]] void throw_no_value();

} // namespace Quorvale::Json::detail
