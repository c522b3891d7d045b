#pragma once
// The markup of `FreedomPage` (route "/freedom").

#include <string_view>

// Root velt-id "freedom-page": the project's free-software stance, the four freedoms,
// why they matter, the libraries' licensing, how to contribute, a quotation and a call
// to action.
std::string_view freedom_page_markup();
