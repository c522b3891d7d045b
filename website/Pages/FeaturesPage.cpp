/*
 * Copies the features page's fixed markup into a new string.
 */
#include "FeaturesPage.hpp"

#include "FeaturesPageMarkup.hpp"

// A fresh copy per call leaves the shared literal untouched.
std::string FeaturesPage::get_markup() { return std::string(features_page_markup()); }
