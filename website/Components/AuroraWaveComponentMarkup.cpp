/*
 * Markup of one band: an empty div whose style prepare fills.
 */
#include "AuroraWaveComponentMarkup.hpp"

std::string_view aurora_wave_component_markup()
{
    static constexpr std::string_view markup = R"html(<div class="aurora-wave" velt-id="wave"></div>
)html";
    return markup;
}
