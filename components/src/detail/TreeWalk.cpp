#include "detail/TreeWalk.hpp"

namespace Velt::detail {

namespace {

bool named(const xmlChar* actual, std::string_view name) noexcept
{
    return actual && std::string_view(reinterpret_cast<const char*>(actual)) == name;
}

} // namespace

bool is_element_named(const xmlNode* node, std::string_view name) noexcept
{
    return node->type == XML_ELEMENT_NODE && !node->ns && named(node->name, name);
}

bool has_attribute(const xmlNode* element, std::string_view name) noexcept
{
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
        if ((!attribute->ns || !attribute->ns->href) && named(attribute->name, name))
            return true;
    return false;
}

bool in_tree(const xmlNode* node) noexcept
{
    while (node->parent)
        node = node->parent;
    return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
}

} // namespace Velt::detail
