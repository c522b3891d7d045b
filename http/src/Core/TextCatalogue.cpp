#include "Harrowick/Core/TextCatalogue.hpp"

#include <glib.h>

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

struct GFreeString {
    void operator()(gchar* text) const noexcept { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreeString>;

OwnedText lower_case(const std::string& text) { return OwnedText(g_utf8_strdown(text.c_str(), -1)); }

} // namespace

std::shared_ptr<TextCatalogue> new_text_catalogue() { return std::make_shared<TextCatalogue>(); }

std::shared_ptr<TextCatalogue> new_header_catalogue()
{
    return std::make_shared<TextCatalogue>(
        [](const std::string& key) { return static_cast<uint32_t>(g_str_hash(lower_case(key).get())); },
        [](const std::string& a, const std::string& b) {
            return g_strcmp0(lower_case(a).get(), lower_case(b).get()) == 0;
        });
}

} // namespace Harrowick
