#pragma once
// The markup of `FeatureCardComponent`: the elements "icon", "title" and "description"
// that it fills.

#include <string_view>

std::string_view feature_card_component_markup();
