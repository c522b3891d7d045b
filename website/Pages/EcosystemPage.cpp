/*
 * Returns the ecosystem page's fixed markup as an owned string.
 */
#include "EcosystemPage.hpp"

#include "EcosystemPageMarkup.hpp"

// Copies the shared literal, so callers may change the result freely.
std::string EcosystemPage::get_markup() { return std::string(ecosystem_page_markup()); }
