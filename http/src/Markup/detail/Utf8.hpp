#pragma once
// UTF-8 as the HTML writer reads it: each well-formed character, and one U+FFFD in place
// of each maximal subpart of an ill-formed sequence (the longest start of a well-formed
// sequence, or else a single byte). Overlong forms, surrogates and code points past
// U+10FFFF are ill-formed.

#include <cstddef>
#include <string>
#include <string_view>

namespace Harrowick::detail {

inline constexpr char32_t replacement_character = 0xFFFD;

struct Utf8Character {
    // U+FFFD for an ill-formed sequence.
    char32_t code_point;
    // The bytes read: at least one.
    size_t length;
    bool well_formed;
};

// The character that begins at `bytes[at]`, which must lie inside `bytes`.
Utf8Character read_utf8(std::string_view bytes, size_t at);

// Whether `text` is well-formed UTF-8 throughout.
bool is_valid_utf8(std::string_view text);

// `text` itself when it is well-formed; otherwise, in `scratch`, `text` with the UTF-8
// bytes of U+FFFD in place of each ill-formed sequence.
std::string_view valid_utf8(std::string_view text, std::string& scratch);

} // namespace Harrowick::detail
