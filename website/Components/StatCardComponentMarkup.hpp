#pragma once
// The markup of `StatCardComponent`: the elements "value" and "label" that it fills.

#include <string_view>

std::string_view stat_card_component_markup();
