/*
 * Returns the layout's markup as a string built from the static markup text.
 */
#include "SiteLayoutTemplate.hpp"

#include "SiteLayoutTemplateMarkup.hpp"

std::string SiteLayoutTemplate::get_markup() { return std::string(site_layout_template_markup()); }
