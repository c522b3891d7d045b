/*
 * Serves the canvas fragment: a Poll action evolves the shared aurora, and prepare renders its
 * bands into the "waves" outlet.
 */
#include "AuroraCanvasEndpoint.hpp"

#include <Wendrift/Inject.hpp>

#include "AuroraCanvasEndpointMarkup.hpp"
#include "AuroraRendering.hpp"

AuroraCanvasEndpoint::AuroraCanvasEndpoint()
    : state_(Wendrift::inject<AuroraState>()), factory_(Wendrift::inject<Velt::ComponentFactory>())
{
}

std::string AuroraCanvasEndpoint::get_markup() { return std::string(aurora_canvas_endpoint_markup()); }

Harrowick::Task<void> AuroraCanvasEndpoint::prepare()
{
    fill_waves(*this, "waves", *factory_, *state_, false);
    co_return;
}

Harrowick::Task<void> AuroraCanvasEndpoint::handle_action(std::string action)
{
    // Every poll from every open page evolves the one singleton, so two viewers step it twice per
    // interval.
    if (action == "Poll")
        state_->evolve();
    co_return;
}
