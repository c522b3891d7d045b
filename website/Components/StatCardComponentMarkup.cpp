/*
 * Markup of a stat card: the value div above the label div, both filled by velt-id.
 */
#include "StatCardComponentMarkup.hpp"

std::string_view stat_card_component_markup()
{
    static constexpr std::string_view markup = R"html(<div class="stat-card">
  <div class="stat-value" velt-id="value"></div>
  <div class="stat-label" velt-id="label"></div>
</div>
)html";
    return markup;
}
