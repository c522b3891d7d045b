#pragma once
// The markup of `AuroraCanvasEndpoint`: only the outlet "waves", so a poll answers with
// the wave elements alone.

#include <string_view>

std::string_view aurora_canvas_endpoint_markup();
