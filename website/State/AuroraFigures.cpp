/*
 * Turns the state's figures into display strings. g_ascii_formatd writes the decimal point as '.'
 * under any locale, so 412.34 becomes "412.3 km/s".
 */
#include "AuroraFigures.hpp"

#include <glib.h>

#include "AuroraState.hpp"

namespace {

std::string formatted(const char* format, double value)
{
    // Room for the longest double in fixed notation.
    char text[400];
    return g_ascii_formatd(text, sizeof text, format, value);
}

} // namespace

AuroraFigures aurora_figures(const AuroraState& state)
{
    // Each getter takes the state's mutex separately, so the five figures may come from different
    // moments.
    return {
        formatted("%.1f", state.solar_wind_speed()) + " km/s",
        std::to_string(state.wave_count()),
        formatted("%.0f", state.intensity() * 100) + "%",
        state.color_mode(),
        std::to_string(state.counter()),
    };
}
