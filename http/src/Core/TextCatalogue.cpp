#include "Harrowick/Core/TextCatalogue.hpp"

#include <glib.h>

#include <algorithm>

#include <Quorvale/Quorvale.hpp>

namespace Harrowick {

namespace {

// Names come from clients as bytes, UTF-8 or not: only ASCII letters fold, and every
// other byte compares as it is.
uint32_t case_insensitive_hash(const std::string& key)
{
    uint32_t hash = 5381;
    for (char c : key)
        hash = (hash << 5) + hash + static_cast<uint32_t>(static_cast<unsigned char>(g_ascii_tolower(c)));
    return hash;
}

bool case_insensitive_equal(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return g_ascii_tolower(x) == g_ascii_tolower(y); });
}

} // namespace

std::shared_ptr<TextCatalogue> new_text_catalogue() { return std::make_shared<TextCatalogue>(); }

std::shared_ptr<TextCatalogue> new_header_catalogue()
{
    return std::make_shared<TextCatalogue>(&case_insensitive_hash, &case_insensitive_equal);
}

} // namespace Harrowick
