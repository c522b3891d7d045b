#pragma once
// The markup of `EcosystemPage` (route "/ecosystem").

#include <string_view>

// Root velt-id "ecosystem-page": one card per library (Harrowick, Wendrift, Velt), how
// they work together, the request flow and a call to action.
std::string_view ecosystem_page_markup();
