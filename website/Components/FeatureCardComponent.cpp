/*
 * Fills a feature card's icon, colour class, title and description when it renders.
 */
#include "FeatureCardComponent.hpp"

#include "FeatureCardComponentMarkup.hpp"

std::string FeatureCardComponent::get_markup() { return std::string(feature_card_component_markup()); }

Harrowick::Task<void> FeatureCardComponent::prepare()
{
    auto icon = get("icon");
    icon->set_text_content(icon_emoji_);
    // The class is set whole, so "feature-icon" is restated: icon "blue" gives "feature-icon
    // blue".
    icon->set_attribute("class", "feature-icon " + icon_);
    get("title")->set_text_content(title_);
    get("description")->set_text_content(description_);
    co_return;
}
