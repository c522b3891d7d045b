#pragma once
// The markup template of one component class, and the process-wide cache that holds one
// per class: a class's markup is read once, parsed once, and copied for every object.

#include <memory>
#include <string>

#include <Harrowick/Markup/MarkupTemplate.hpp>

#include "Velt/Forward.hpp"

namespace Velt::detail {

class ComponentTemplate : public Harrowick::MarkupTemplate {
public:
    QUORVALE_TYPE("VeltComponentComponentTemplate", Harrowick::MarkupTemplate)

    explicit ComponentTemplate(std::string markup) : markup_(std::move(markup)) {}

    std::string get_markup() override { return markup_; }

private:
    std::string markup_;
};

// The template of `component`'s run-time class, made from its get_markup() the first
// time the class asks. Entries live until the process ends.
std::shared_ptr<ComponentTemplate> template_for(Component& component);

} // namespace Velt::detail
