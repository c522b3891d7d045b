/*
 * Declares a card component that holds a figure and its caption as two strings, which prepare
 * copies into the markup's "value" and "label" elements.
 */
#pragma once
// A figure with its caption.

#include <string>
#include <utility>

#include <Velt/Component.hpp>

class StatCardComponent : public Velt::Component {
public:
    QUORVALE_TYPE("StatCardComponent", Velt::Component)

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;

    const std::string& value() const noexcept { return value_; }
    void set_value(std::string value) { value_ = std::move(value); }

    const std::string& label() const noexcept { return label_; }
    void set_label(std::string value) { label_ = std::move(value); }

private:
    // A card whose setters are never called reads "0" over "Stat"; the value is text, so its
    // number format is the caller's.
    std::string value_ = "0";
    std::string label_ = "Stat";
};
