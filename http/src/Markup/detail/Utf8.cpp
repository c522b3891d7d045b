#include "Utf8.hpp"

#include <cstdint>
#include <cstring>

namespace Harrowick::detail {

namespace {

constexpr std::string_view replacement_bytes = "\xEF\xBF\xBD";

unsigned char byte_at(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Where the first byte outside ASCII lies at or after `at`, eight bytes at a time.
size_t skip_ascii(std::string_view text, size_t at)
{
    constexpr uint64_t high_bits = 0x8080808080808080ull;
    while (text.size() - at >= 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word & high_bits)
            break;
        at += 8;
    }
    while (at < text.size() && byte_at(text, at) < 0x80)
        ++at;
    return at;
}

} // namespace

Utf8Character read_utf8(std::string_view bytes, size_t at)
{
    const unsigned char lead = byte_at(bytes, at);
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
        const unsigned char next = byte_at(bytes, at + length);
        if (next < low || next > high)
            return {replacement_character, length, false};
        low = 0x80;
        high = 0xBF;
        code_point = (code_point << 6) | (next & 0x3Fu);
    }
    return {code_point, length, true};
}

bool is_valid_utf8(std::string_view text)
{
    for (size_t at = skip_ascii(text, 0); at < text.size(); at = skip_ascii(text, at)) {
        const Utf8Character character = read_utf8(text, at);
        if (!character.well_formed)
            return false;
        at += character.length;
    }
    return true;
}

std::string_view valid_utf8(std::string_view text, std::string& scratch)
{
    if (is_valid_utf8(text))
        return text;
    scratch.clear();
    scratch.reserve(text.size() + 8);
    size_t at = 0;
    while (at < text.size()) {
        const size_t ascii = skip_ascii(text, at);
        scratch.append(text.substr(at, ascii - at));
        if (ascii == text.size())
            break;
        const Utf8Character character = read_utf8(text, ascii);
        if (character.well_formed)
            scratch.append(text.substr(ascii, character.length));
        else
            scratch.append(replacement_bytes);
        at = ascii + character.length;
    }
    return scratch;
}

} // namespace Harrowick::detail
