/*
 * Renders the demo page from the shared aurora and runs its button actions. handle_action changes
 * the injected singleton through a name table. prepare renders the numbered waves, the figures and
 * the counter from that same state.
 */
#include "DemoPage.hpp"

#include <functional>
#include <string_view>
#include <unordered_map>

#include <Wendrift/Inject.hpp>

#include "DemoPageMarkup.hpp"
#include "Endpoints/AuroraRendering.hpp"

namespace {

using Change = void (AuroraState::*)();

// The counter steps read and write under one holding of the state's lock, so that
// concurrent clicks are never lost.
const std::unordered_map<std::string_view, Change>& changes()
{
    // A function-local static, built once on the first call; its string_view keys view string
    // literals, so they never dangle.
    static const std::unordered_map<std::string_view, Change> table = {
        {"BoostSolarWind", &AuroraState::boost_solar_wind},
        {"CalmAurora", &AuroraState::calm},
        {"ShiftColors", &AuroraState::shift_colors},
        {"AddWave", &AuroraState::add_wave},
        {"Increment", &AuroraState::increment_counter},
        {"Decrement", &AuroraState::decrement_counter},
    };
    return table;
}

} // namespace

DemoPage::DemoPage()
    : state_(Wendrift::inject<AuroraState>()), factory_(Wendrift::inject<Velt::ComponentFactory>())
{
}

std::string DemoPage::get_markup() { return std::string(demo_page_markup()); }

Harrowick::Task<void> DemoPage::prepare()
{
    // numbered and with_counter are both true: this markup numbers its waves and has a
    // "counter-value" element.
    fill_waves(*this, "aurora-waves", *factory_, *state_, true);
    write_figures(*this, *state_, true);
    co_return;
}

Harrowick::Task<void> DemoPage::handle_action(std::string action)
{
    // Reset stays outside the table because set_counter takes a value and Change takes none.
    if (action == "Reset")
        state_->set_counter(0);
    else if (auto change = changes().find(action); change != changes().end())
        std::invoke(change->second, *state_);
    co_return;
}
