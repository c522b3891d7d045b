#pragma once
// What the demo page and its two polled fragments render from the shared aurora.

#include <string>

#include <Velt/Component.hpp>
#include <Velt/ComponentFactory.hpp>

#include "State/AuroraState.hpp"

// Puts one wave component per band of `state` into the outlet `outlet_id` of
// `component`, oldest first, each with the band's values (and its position as wave id
// when `numbered`). A component that cannot be made fails the whole step and leaves
// the outlet as it was.
void fill_waves(Velt::Component& component, const std::string& outlet_id, Velt::ComponentFactory& factory,
                const AuroraState& state, bool numbered);

// Writes the solar wind, wave count, intensity and colour mode into the elements of
// those velt-ids, and the counter too when `with_counter`.
void write_figures(Velt::Component& component, const AuroraState& state, bool with_counter);
