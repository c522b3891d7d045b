/*
 * Returns the freedom page's fixed markup, copied into a std::string.
 */
#include "FreedomPage.hpp"

#include "FreedomPageMarkup.hpp"

// Each call copies the shared literal anew.
std::string FreedomPage::get_markup() { return std::string(freedom_page_markup()); }
