#pragma once
// The page on "/features", fixed markup inside the site layout.

#include <string>

#include <Velt/PageComponent.hpp>

class FeaturesPage : public Velt::PageComponent {
public:
    QUORVALE_TYPE("FeaturesPage", Velt::PageComponent)

    std::string get_markup() override;
};
