#pragma once
// The live demo on "/demo": the shared aurora with its figures and controls, and the
// counter. Its buttons call the actions below, and the answer, this page rendered
// alone with the state after the change, replaces the page in the browser.

#include <memory>
#include <string>

#include <Velt/ComponentFactory.hpp>
#include <Velt/PageComponent.hpp>

#include "State/AuroraState.hpp"

class DemoPage : public Velt::PageComponent {
public:
    QUORVALE_TYPE("DemoPage", Velt::PageComponent)

    // Injects the shared state and the request's component factory: created only by
    // the container.
    DemoPage();

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;
    // "BoostSolarWind", "CalmAurora", "ShiftColors", "AddWave", "Increment", "Decrement"
    // and "Reset", compared exactly; any other name changes nothing.
    Harrowick::Task<void> handle_action(std::string action) override;

private:
    std::shared_ptr<AuroraState> state_;
    std::shared_ptr<Velt::ComponentFactory> factory_;
};
