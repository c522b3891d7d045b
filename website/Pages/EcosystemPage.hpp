#pragma once
// The page on "/ecosystem", fixed markup inside the site layout.

#include <string>

#include <Velt/PageComponent.hpp>

class EcosystemPage : public Velt::PageComponent {
public:
    QUORVALE_TYPE("EcosystemPage", Velt::PageComponent)

    std::string get_markup() override;
};
