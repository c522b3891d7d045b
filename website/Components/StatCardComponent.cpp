/*
 * Writes the card's value and label strings into its "value" and "label" elements when it renders.
 */
#include "StatCardComponent.hpp"

#include "StatCardComponentMarkup.hpp"

std::string StatCardComponent::get_markup() { return std::string(stat_card_component_markup()); }

Harrowick::Task<void> StatCardComponent::prepare()
{
    get("value")->set_text_content(value_);
    get("label")->set_text_content(label_);
    co_return;
}
