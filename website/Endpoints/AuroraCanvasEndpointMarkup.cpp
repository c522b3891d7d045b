/*
 * Markup of the canvas fragment: the "waves" outlet and nothing else.
 */
#include "AuroraCanvasEndpointMarkup.hpp"

std::string_view aurora_canvas_endpoint_markup()
{
    static constexpr std::string_view markup = R"html(<velt-outlet velt-id="waves"></velt-outlet>
)html";
    return markup;
}
