/*
 * Checks and repairs UTF-8. skip_ascii jumps over runs of ASCII, and read_utf8 decodes each
 * sequence that is not ASCII. valid_utf8 returns the input unchanged when it is valid. Otherwise
 * it rebuilds the text in the caller's scratch string with U+FFFD in place of each malformed
 * sequence.
 */
#include "Utf8.hpp"

#include <cstdint>
#include <cstring>

namespace Harrowick::detail {

namespace {

// The UTF-8 encoding of U+FFFD.
constexpr std::string_view replacement_bytes = "\xEF\xBF\xBD";

// Where the first byte outside ASCII lies at or after `at`, eight bytes at a time.
size_t skip_ascii(std::string_view text, size_t at)
{
    constexpr uint64_t high_bits = 0x8080808080808080ull;
    // Runs while eight bytes remain; memcpy reads them without any alignment demand. For
    // "abcdefgh\xC3" the first word has no high bit set, `at` becomes 8, and the byte loop stops
    // at the 0xC3.
    while (text.size() - at >= 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word & high_bits)
            break;
        at += 8;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

} // namespace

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
        // Moves past the malformed sequence by the length read_utf8 reports, so that the whole
        // sequence becomes one U+FFFD.
        at = ascii + character.length;
    }
    // The view points into `scratch`, which must outlive it and must not be changed while the view
    // is in use.
    return scratch;
}

} // namespace Harrowick::detail
