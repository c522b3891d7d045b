#pragma once
// The page on "/freedom", fixed markup inside the site layout.

#include <string>

#include <Velt/PageComponent.hpp>

class FreedomPage : public Velt::PageComponent {
public:
    QUORVALE_TYPE("FreedomPage", Velt::PageComponent)

    std::string get_markup() override;
};
