/*
 * Answers the framework's element and attribute tests directly on libxml2 nodes, comparing names
 * byte for byte and counting only elements and attributes outside any namespace. Every test but
 * attribute_text is noexcept and allocates nothing; attribute_text copies the value libxml2
 * allocates into a std::string and frees the original. in_tree and child_of_root place a node
 * relative to its document: the first climbs parents, the second scans the root element's
 * children.
 */
#include "detail/TreeWalk.hpp"

namespace Velt::detail {

namespace {

// A null name never matches, so the string_view is never built from a null pointer.
bool named(const xmlChar* actual, std::string_view name) noexcept
{
    return actual && std::string_view(reinterpret_cast<const char*>(actual)) == name;
}

} // namespace

bool is_element_named(const xmlNode* node, std::string_view name) noexcept
{
    // An element carrying a namespace is left out even when its local name matches, as XPath's
    // unprefixed name test does.
    return node->type == XML_ELEMENT_NODE && !node->ns && named(node->name, name);
}

bool has_attribute(const xmlNode* element, std::string_view name) noexcept
{
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
        if (!attribute->ns && named(attribute->name, name))
            return true;
    return false;
}

bool has_any_velt_attribute(const xmlNode* element, std::initializer_list<std::string_view> names) noexcept
{
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        // Skipping a null name keeps the string_view below from being built on null.
        if (attribute->ns || !attribute->name)
            continue;
        const std::string_view name(reinterpret_cast<const char*>(attribute->name));
        // Most attributes (class, id, href) fail this one prefix test, so the wanted names are
        // scanned only for velt- attributes; a wanted name without that prefix can therefore never
        // match.
        if (!name.starts_with("velt-"))
            continue;
        for (std::string_view wanted : names)
            if (name == wanted)
                return true;
    }
    return false;
}

std::optional<std::string> attribute_text(const xmlNode* element, const char* name)
{
    // xmlGetProp gives an allocated copy, or null when the attribute is absent; the copy must go
    // back through xmlFree once it is in the std::string.
    xmlChar* value = xmlGetProp(element, BAD_CAST name);
    if (!value)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool in_tree(const xmlNode* node) noexcept
{
    // An unlinked subtree ends at an element rather than a document node: from the child of an
    // unlinked element the climb stops at that element, whose type is XML_ELEMENT_NODE, so the
    // answer is false.
    while (node->parent)
        node = node->parent;
    return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
}

xmlNode* child_of_root(xmlDoc* doc, std::string_view name) noexcept
{
    xmlNode* root = xmlDocGetRootElement(doc);
    // Only direct children of the root are looked at; a document without a root element gives
    // null.
    for (xmlNode* child = root ? root->children : nullptr; child; child = child->next)
        if (named(child->name, name))
            return child;
    return nullptr;
}

} // namespace Velt::detail
