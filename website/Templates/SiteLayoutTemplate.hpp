#pragma once
// The layout around every page: the head with the stylesheet and the htmx script, the
// header with the navigation, the page in its template outlet, and the footer.

#include <string>

#include <Velt/PageTemplate.hpp>

class SiteLayoutTemplate : public Velt::PageTemplate {
public:
    QUORVALE_TYPE("SiteLayoutTemplate", Velt::PageTemplate)

    std::string get_markup() override;
};
