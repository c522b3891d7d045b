#pragma once
// The style attribute of one aurora band: the custom properties the stylesheet's aurora
// rules read, and the animation delay.

#include <string>
#include <string_view>

struct AuroraWaveStyle {
    double y_offset = 0;
    double amplitude = 0;
    double frequency = 0;
    std::string_view color1;
    std::string_view color2;
    double opacity = 0;
    double animation_delay = 0;
};

// Numbers in the shortest form of %.17g with a point, whatever the locale (0.5 reads
// 0.5, 0.6 reads 0.59999999999999998); colours unchanged.
std::string aurora_wave_style(const AuroraWaveStyle& wave);
