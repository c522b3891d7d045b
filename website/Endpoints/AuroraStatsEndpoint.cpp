/*
 * Renders the figures fragment from the injected shared aurora without changing it.
 */
#include "AuroraStatsEndpoint.hpp"

#include <Wendrift/Inject.hpp>

#include "AuroraRendering.hpp"
#include "AuroraStatsEndpointMarkup.hpp"

AuroraStatsEndpoint::AuroraStatsEndpoint() : state_(Wendrift::inject<AuroraState>()) {}

std::string AuroraStatsEndpoint::get_markup() { return std::string(aurora_stats_endpoint_markup()); }

Harrowick::Task<void> AuroraStatsEndpoint::prepare()
{
    // false: this fragment's markup has no counter element.
    write_figures(*this, *state_, false);
    co_return;
}
