#pragma once
// The markup of `SiteLayoutTemplate`, the layout around every page.

#include <string_view>

// A whole HTML document: head with the stylesheet and the htmx script, the site header,
// a `main` holding the one velt-template-outlet where each page lands, and the footer.
std::string_view site_layout_template_markup();
