#pragma once
// A card with a coloured icon, a title and one sentence.

#include <string>
#include <utility>

#include <Velt/Component.hpp>

class FeatureCardComponent : public Velt::Component {
public:
    QUORVALE_TYPE("FeatureCardComponent", Velt::Component)

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;

    // The icon's colour class: "purple", "blue" or "green" in the site's stylesheet.
    const std::string& icon() const noexcept { return icon_; }
    void set_icon(std::string value) { icon_ = std::move(value); }

    // The icon itself, usually one emoji.
    const std::string& icon_emoji() const noexcept { return icon_emoji_; }
    void set_icon_emoji(std::string value) { icon_emoji_ = std::move(value); }

    const std::string& title() const noexcept { return title_; }
    void set_title(std::string value) { title_ = std::move(value); }

    const std::string& description() const noexcept { return description_; }
    void set_description(std::string value) { description_ = std::move(value); }

private:
    std::string icon_ = "purple";
    std::string icon_emoji_ = "⭐";
    std::string title_ = "Feature";
    std::string description_ = "Description";
};
