/*
 * Answers id, tag-name and class lookups by walking every element of a document with
 * walk_elements. Its callback returns whether to continue. Attribute values are read as XPath
 * reads them, either from a lone text child or through xmlNodeGetContent. Class matching builds a
 * space-padded, normalised copy of each class value and searches it for the padded name.
 */
#include "ElementLookups.hpp"

#include <memory>
#include <string>

#include "Harrowick/Markup/NativeTreeWalk.hpp"
#include "Libxml.hpp"

namespace Harrowick::detail {

namespace {

// What XPath passes on for a text value: the text up to its first NUL character.
std::string_view as_c_text(std::string_view value) { return value.substr(0, value.find('\0')); }

// The element's attribute `name` outside any namespace (what `@name` selects), or null.
xmlAttr* attribute_named(const xmlNode* element, std::string_view name)
{
    // Attributes in a namespace are passed over, matching what a bare @name selects.
    for (xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
        if (!attribute->ns && attribute->name && chars(attribute->name) == name)
            return attribute;
    return nullptr;
}

// Calls `use` with the attribute's string value as XPath reads it.
template <class Use> auto with_value(xmlAttr* attribute, Use&& use)
{
    // The common case is a single text or CDATA child, read in place. Anything else is gathered
    // with xmlNodeGetContent and freed through XmlFree.
    const xmlNode* child = attribute->children;
    if (child && !child->next && (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE))
        return use(std::string_view(child->content ? chars(child->content) : ""));
    std::unique_ptr<xmlChar, XmlFree> value(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
    return use(std::string_view(value ? chars(value.get()) : ""));
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// XPath's normalize-space: blanks trimmed at both ends and each run of them inside made
// one space, here between a space at each end.
void spaced_normalised(std::string_view text, std::string& into)
{
    // Blanks before the first character are dropped because `blank` is set only once something
    // follows the leading space. "  a\t b " becomes " a b ".
    into.assign(1, ' ');
    bool blank = false;
    for (char c : text) {
        if (is_blank(c)) {
            blank = into.size() > 1;
            continue;
        }
        if (blank)
            into += ' ';
        blank = false;
        into += c;
    }
    into += ' ';
}

} // namespace

xmlNode* element_with_id(xmlDoc* doc, std::string_view id)
{
    // The id is cut at its first NUL character before matching.
    id = as_c_text(id);
    xmlNode* found = nullptr;
    walk_elements(doc, [&](xmlNode* element) {
        if (xmlAttr* attribute = attribute_named(element, "id"))
            if (with_value(attribute, [id](std::string_view value) { return value == id; }))
                found = element;
        // Returning false stops the walk at the first match.
        return found == nullptr;
    });
    return found;
}

std::vector<xmlNode*> elements_named(xmlDoc* doc, std::string_view name)
{
    name = as_c_text(name);
    std::vector<xmlNode*> elements;
    walk_elements(doc, [&](xmlNode* element) {
        const std::string_view local = element->name ? chars(element->name) : "";
        if (element->ns && element->ns->prefix) {
            const std::string_view prefix = chars(element->ns->prefix);
            // A prefixed element matches only "prefix:local", so "svg:rect" finds a rect in the
            // svg-prefixed namespace but "rect" does not.
            if (name.size() == prefix.size() + 1 + local.size() && name.starts_with(prefix)
                && name[prefix.size()] == ':' && name.ends_with(local))
                elements.push_back(element);
        } else if (name == local) {
            elements.push_back(element);
        }
        return true;
    });
    return elements;
}

std::vector<xmlNode*> elements_with_class(xmlDoc* doc, std::string_view class_name)
{
    std::string needle = " ";
    needle += as_c_text(class_name);
    needle += ' ';
    // This buffer is reused for every element to avoid a new allocation per element.
    std::string classes;
    std::vector<xmlNode*> elements;
    walk_elements(doc, [&](xmlNode* element) {
        xmlAttr* attribute = attribute_named(element, "class");
        if (attribute)
            with_value(attribute, [&classes](std::string_view value) { spaced_normalised(value, classes); });
        else
            classes.assign("  ");
        // With class_name "c", the needle " c " is found in " a c " but not in " abc ".
        if (classes.find(needle) != std::string::npos)
            elements.push_back(element);
        return true;
    });
    return elements;
}

} // namespace Harrowick::detail
