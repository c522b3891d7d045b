#pragma once
// The markup of `AuroraWaveComponent`: the element "wave", whose style carries the
// band's custom properties.

#include <string_view>

std::string_view aurora_wave_component_markup();
