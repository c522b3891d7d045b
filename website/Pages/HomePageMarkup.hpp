#pragma once
// The markup of `HomePage` (route "/").

#include <string_view>

// Root velt-id "home": hero, quick figures, the feature cards (the outlet "features",
// which the page fills), a code example and the call to action.
std::string_view home_page_markup();
