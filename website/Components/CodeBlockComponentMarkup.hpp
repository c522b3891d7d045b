#pragma once
// The markup of `CodeBlockComponent`: the elements "language" and "code" that it fills.

#include <string_view>

std::string_view code_block_component_markup();
