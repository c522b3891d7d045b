#pragma once
// The demo's wave canvas as a fragment of its own: each "Poll" moves the shared aurora
// one step and answers with its bands alone.

#include <memory>
#include <string>

#include <Velt/Component.hpp>
#include <Velt/ComponentFactory.hpp>

#include "State/AuroraState.hpp"

class AuroraCanvasEndpoint : public Velt::Component {
public:
    QUORVALE_TYPE("AuroraCanvasEndpoint", Velt::Component)

    // Injects the shared state and the request's component factory: created only by
    // the container.
    AuroraCanvasEndpoint();

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;
    Harrowick::Task<void> handle_action(std::string action) override;

private:
    std::shared_ptr<AuroraState> state_;
    std::shared_ptr<Velt::ComponentFactory> factory_;
};
