#pragma once
// The demo's figures as the page shows them, with a point as the decimal separator
// whatever the locale.

#include <string>

class AuroraState;

struct AuroraFigures {
    std::string solar_wind; // "412.3 km/s"
    std::string wave_count; // "3"
    std::string intensity;  // the percentage, "50%"
    std::string color_mode; // the palette's name, unchanged
    std::string counter;    // "-1"
};

AuroraFigures aurora_figures(const AuroraState& state);
