#pragma once
// The page on "/": the hero, the quick figures, six feature cards made at each
// rendering, a code example and the call to freedom.

#include <memory>
#include <string>

#include <Velt/ComponentFactory.hpp>
#include <Velt/PageComponent.hpp>

class HomePage : public Velt::PageComponent {
public:
    QUORVALE_TYPE("HomePage", Velt::PageComponent)

    // Injects the request's component factory: created only by the container.
    HomePage();

    std::string get_markup() override;
    // Fills the outlet "features" with the six feature cards; a card that cannot be
    // made fails the rendering.
    Harrowick::Task<void> prepare() override;

private:
    std::shared_ptr<Velt::ComponentFactory> factory_;
};
