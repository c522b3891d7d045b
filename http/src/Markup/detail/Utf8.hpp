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

// The character that begins at `bytes[at]`, which must lie inside `bytes`. Inline: the
// writer reads every character outside ASCII with it.
inline Utf8Character read_utf8(std::string_view bytes, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return {lead, 1, true};
    // The range of the byte after the lead byte is narrower for some leads: that is what
    // shuts out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    size_t trailing = 0;
    char32_t code_point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        code_point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        code_point = lead & 0x0Fu;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        code_point = lead & 0x07u;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {replacement_character, 1, false};
    }
    size_t length = 1;
    for (; length <= trailing; ++length) {
        if (at + length == bytes.size())
            return {replacement_character, length, false};
        const unsigned char next = static_cast<unsigned char>(bytes[at + length]);
        if (next < low || next > high)
            return {replacement_character, length, false};
        low = 0x80;
        high = 0xBF;
        code_point = (code_point << 6) | (next & 0x3Fu);
    }
    return {code_point, length, true};
}

// Whether `text` is well-formed UTF-8 throughout.
bool is_valid_utf8(std::string_view text);

// `text` itself when it is well-formed; otherwise, in `scratch`, `text` with the UTF-8
// bytes of U+FFFD in place of each ill-formed sequence.
std::string_view valid_utf8(std::string_view text, std::string& scratch);

} // namespace Harrowick::detail
