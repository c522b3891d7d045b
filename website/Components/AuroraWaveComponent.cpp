#include "AuroraWaveComponent.hpp"

#include "AuroraWaveComponentMarkup.hpp"
#include "AuroraWaveStyle.hpp"

std::string AuroraWaveComponent::get_markup() { return std::string(aurora_wave_component_markup()); }

Harrowick::Task<void> AuroraWaveComponent::prepare()
{
    get("wave")->set_attribute(
        "style", aurora_wave_style({y_offset_, amplitude_, frequency_, color1_, color2_, opacity_, animation_delay_}));
    co_return;
}
