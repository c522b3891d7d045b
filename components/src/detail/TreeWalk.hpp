#pragma once
// The framework's elements and attributes, found by walking a document's tree. Their names
// are fixed, so a walk that tests each element answers what an XPath query would, in
// document order, without the setting up and sorting that every XPath evaluation costs.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

#include <Harrowick/Markup/NativeTreeWalk.hpp>

namespace Velt::detail {

// Whether `node` is an element named `name` outside any namespace (XPath's `name`).
bool is_element_named(const xmlNode* node, std::string_view name) noexcept;
// Whether the element has an attribute `name` outside any namespace (XPath's `@name`).
bool has_attribute(const xmlNode* element, std::string_view name) noexcept;
// Whether the element has an attribute outside any namespace named one of `names`, all
// of which begin with "velt-": one look at each attribute's name instead of one walk of
// the attributes per name.
bool has_any_velt_attribute(const xmlNode* element, std::initializer_list<std::string_view> names) noexcept;
// The value of the element's attribute `name`, or nothing.
std::optional<std::string> attribute_text(const xmlNode* element, const char* name);
// Whether `node` is still attached to its document's tree.
bool in_tree(const xmlNode* node) noexcept;
// The first child of `doc`'s root element named `name` (head, body), or null.
xmlNode* child_of_root(xmlDoc* doc, std::string_view name) noexcept;

using Harrowick::walk_elements;

// Every element of `doc` that `test` accepts, in document order.
template <class Test> std::vector<xmlNode*> elements_where(xmlDoc* doc, Test&& test)
{
    std::vector<xmlNode*> elements;
    walk_elements(doc, [&](xmlNode* element) {
        if (test(element))
            elements.push_back(element);
        return true;
    });
    return elements;
}

inline std::vector<xmlNode*> elements_named(xmlDoc* doc, std::string_view name)
{
    return elements_where(doc, [name](const xmlNode* element) { return is_element_named(element, name); });
}

inline std::vector<xmlNode*> elements_with_attribute(xmlDoc* doc, std::string_view name)
{
    return elements_where(doc, [name](const xmlNode* element) { return has_attribute(element, name); });
}

} // namespace Velt::detail
