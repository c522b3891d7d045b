/*
 * Renders one band: prepare turns the band's values into the style attribute of the markup's
 * "wave" element.
 */
#include "AuroraWaveComponent.hpp"

#include "AuroraWaveComponentMarkup.hpp"
#include "AuroraWaveStyle.hpp"

std::string AuroraWaveComponent::get_markup() { return std::string(aurora_wave_component_markup()); }

// The braces fill AuroraWaveStyle by field order, so the getters must stay in that order: y,
// amplitude, frequency, both colours, opacity, delay.
Harrowick::Task<void> AuroraWaveComponent::prepare()
{
    get("wave")->set_attribute("style", aurora_wave_style({y_offset(), amplitude(), frequency(), color1(), color2(),
                                                          opacity(), animation_delay()}));
    co_return;
}
