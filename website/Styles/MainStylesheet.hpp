#pragma once
// The site's one stylesheet, served from memory as "/styles/main.css".

#include <string_view>

// UTF-8 CSS text. Besides decoration it holds two things others rely on: the aurora
// rules read the custom properties that each wave writes into its style attribute
// (--wave-y, --wave-color1, --wave-color2, --wave-opacity, --wave-delay), and the view
// transition and htmx-added rules soften the swaps of the polled demo fragments.
std::string_view main_stylesheet();
