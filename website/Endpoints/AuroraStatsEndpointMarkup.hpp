#pragma once
// The markup of `AuroraStatsEndpoint`: the demo page's figures block, which replaces
// itself at each poll and so keeps polling.

#include <string_view>

std::string_view aurora_stats_endpoint_markup();
