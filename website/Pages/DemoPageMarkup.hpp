#pragma once
// The markup of `DemoPage` (route "/demo").

#include <string_view>

// Root velt-id "demo-page", which every button targets, so an action answers with the
// whole page. It holds the aurora (controls, the polled canvas with the outlet
// "aurora-waves", the polled figures "solar-wind", "wave-count", "intensity" and
// "color-mode"), the counter ("counter-value" and its buttons) and an explanation.
std::string_view demo_page_markup();
