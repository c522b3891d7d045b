#pragma once
// The markup of `FeaturesPage` (route "/features").

#include <string_view>

// Root velt-id "features-page": the framework's features in five blocks, each with cards,
// a code sample or figures, and a call to action.
std::string_view features_page_markup();
