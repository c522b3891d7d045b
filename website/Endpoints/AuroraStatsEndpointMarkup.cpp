/*
 * Markup of the figures fragment: four labelled figures, the same block the demo page holds.
 */
#include "AuroraStatsEndpointMarkup.hpp"

std::string_view aurora_stats_endpoint_markup()
{
    // The root repeats hx-trigger "every 5s" and hx-swap outerHTML, so each answer that replaces
    // the block brings its own polling with it and polling goes on.
    static constexpr std::string_view markup = R"html(<div class="aurora-stats" velt-id="aurora-stats" velt-action="AuroraStatsEndpoint:Poll" hx-trigger="every 5s" hx-swap="outerHTML">
  <div class="aurora-stat">
    <div class="aurora-stat-value" velt-id="solar-wind"></div>
    <div class="aurora-stat-label">Solar Wind</div>
  </div>
  <div class="aurora-stat">
    <div class="aurora-stat-value" velt-id="wave-count"></div>
    <div class="aurora-stat-label">Waves</div>
  </div>
  <div class="aurora-stat">
    <div class="aurora-stat-value" velt-id="intensity"></div>
    <div class="aurora-stat-label">Intensity</div>
  </div>
  <div class="aurora-stat">
    <div class="aurora-stat-value" velt-id="color-mode"></div>
    <div class="aurora-stat-label">Color Mode</div>
  </div>
</div>
)html";
    return markup;
}
