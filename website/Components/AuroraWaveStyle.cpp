/*
 * Builds a band's style attribute as CSS custom property declarations.
 */
#include "AuroraWaveStyle.hpp"

#include <glib.h>

namespace {

std::string css_number(double value)
{
    // G_ASCII_DTOSTR_BUF_SIZE is glib's buffer size for any double, and the text always uses "."
    // whatever the locale.
    char text[G_ASCII_DTOSTR_BUF_SIZE];
    return g_ascii_dtostr(text, sizeof text, value);
}

} // namespace

std::string aurora_wave_style(const AuroraWaveStyle& wave)
{
    // Each unit opens the next append: y_offset 30 and amplitude 12.5 give "--wave-y: 30%;
    // --wave-amplitude: 12.5px; --wave-freq: …".
    std::string style = "--wave-y: " + css_number(wave.y_offset);
    style += "%; --wave-amplitude: " + css_number(wave.amplitude);
    style += "px; --wave-freq: " + css_number(wave.frequency);
    style += "; --wave-color1: " + std::string(wave.color1);
    style += "; --wave-color2: " + std::string(wave.color2);
    style += "; --wave-opacity: " + css_number(wave.opacity);
    style += "; --wave-delay: " + css_number(wave.animation_delay);
    style += "s; animation-delay: var(--wave-delay);";
    return style;
}
