/*
 * Rendering helpers shared by the demo page and its fragments: fill_waves turns each band into a
 * wave component in an outlet, and write_figures copies computed figures into elements by velt-id.
 */
#include "AuroraRendering.hpp"

#include <memory>
#include <vector>

#include "Components/AuroraWaveComponent.hpp"
#include "State/AuroraFigures.hpp"

void fill_waves(Velt::Component& component, const std::string& outlet_id, Velt::ComponentFactory& factory,
                const AuroraState& state, bool numbered)
{
    auto waves = std::make_shared<std::vector<std::shared_ptr<Velt::Renderable>>>();
    int32_t position = 0;
    for (const auto& wave : state.get_waves()) {
        auto band = factory.create<AuroraWaveComponent>();
        // position advances only when numbered, so ids run 0, 1, 2 in band order.
        if (numbered)
            band->set_wave_id(position++);
        band->set_band(*wave);
        waves->push_back(std::move(band));
    }
    // The outlet is set only after every band is built, so a create that throws leaves it
    // untouched.
    component.set_outlet_children(outlet_id, waves);
}

void write_figures(Velt::Component& component, const AuroraState& state, bool with_counter)
{
    AuroraFigures figures = aurora_figures(state);
    component.get("solar-wind")->set_text_content(figures.solar_wind);
    component.get("wave-count")->set_text_content(figures.wave_count);
    component.get("intensity")->set_text_content(figures.intensity);
    component.get("color-mode")->set_text_content(figures.color_mode);
    // Only markup with a "counter-value" element, as the demo page's, passes true.
    if (with_counter)
        component.get("counter-value")->set_text_content(figures.counter);
}
