/*
 * Markup of a feature card: an icon div, an h3 title and a paragraph, filled by velt-id.
 */
#include "FeatureCardComponentMarkup.hpp"

std::string_view feature_card_component_markup()
{
    static constexpr std::string_view markup = R"html(<div class="feature-card">
  <div class="feature-icon" velt-id="icon"></div>
  <h3 velt-id="title"></h3>
  <p velt-id="description"></p>
</div>
)html";
    return markup;
}
