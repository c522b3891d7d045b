#include "Harrowick/Core/TextCatalogue.hpp"

#include <glib.h>

#include <algorithm>

#include <Quorvale/Quorvale.hpp>

namespace Harrowick {

namespace {

struct GFreeString {
    void operator()(gchar* text) const noexcept { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreeString>;

OwnedText lower_case(const std::string& text) { return OwnedText(g_utf8_strdown(text.c_str(), -1)); }

bool is_ascii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// GLib's string hash of the lower-case form; header names are ASCII, whose lower-case
// form needs no conversion.
uint32_t case_insensitive_hash(const std::string& key)
{
    if (!is_ascii(key))
        return static_cast<uint32_t>(g_str_hash(lower_case(key).get()));
    uint32_t hash = 5381;
    for (char c : key)
        hash = (hash << 5) + hash + static_cast<uint32_t>(g_ascii_tolower(c));
    return hash;
}

bool case_insensitive_equal(const std::string& a, const std::string& b)
{
    if (is_ascii(a) && is_ascii(b))
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return g_ascii_tolower(x) == g_ascii_tolower(y); });
    return g_strcmp0(lower_case(a).get(), lower_case(b).get()) == 0;
}

} // namespace

std::shared_ptr<TextCatalogue> new_text_catalogue() { return std::make_shared<TextCatalogue>(); }

std::shared_ptr<TextCatalogue> new_header_catalogue()
{
    return std::make_shared<TextCatalogue>(&case_insensitive_hash, &case_insensitive_equal);
}

} // namespace Harrowick
