/*
 * Rewrites rendered markup documents for Component and PageComponent. It finds elements by
 * velt-id, moves or copies head and body elements between documents, removes velt-hidden elements
 * and unwraps velt-control elements. It also turns the framework's attributes into htmx ones:
 * velt-action into hx-get, velt-target into hx-target, velt-global into hx-swap-oob and velt-res
 * into a script src. It works on libxml2 nodes directly and wraps them in MarkupNode only where
 * editing calls need it.
 */
#include "detail/Rendering.hpp"

#include <glib.h>

#include <cstdio>
#include <vector>

#include <Harrowick/Markup/MarkupError.hpp>
#include <Harrowick/Markup/MarkupNodeList.hpp>

#include "Velt/Log.hpp"
#include "Velt/PathProvider.hpp"
#include "Velt/Static/StaticResource.hpp"
#include "detail/TreeWalk.hpp"

namespace Velt::detail {

using Harrowick::MarkupDocument;
using Harrowick::MarkupNode;

namespace {

using Elements = std::vector<std::shared_ptr<MarkupNode>>;

Elements wrap_all(const std::shared_ptr<MarkupDocument>& doc, const std::vector<xmlNode*>& natives)
{
    Elements elements;
    elements.reserve(natives.size());
    for (xmlNode* native : natives)
        elements.push_back(std::make_shared<MarkupNode>(doc, native));
    return elements;
}

// Elements of a document that a step wraps only when they carry the attribute it reads:
// most carry one of the framework's attributes, not all of them.
struct Natives {
    std::shared_ptr<MarkupDocument> doc;
    std::vector<xmlNode*> elements;

    // Wrappers of the elements that have an attribute `name`, found as reading it would.
    Elements carrying(const char* name) const
    {
        Elements found;
        for (xmlNode* element : elements)
            if (xmlHasProp(element, BAD_CAST name))
                found.push_back(std::make_shared<MarkupNode>(doc, element));
        return found;
    }
};

bool has_velt_id(const xmlNode* element, std::string_view velt_id)
{
    // The presence test avoids allocating a copy of the value for elements without the attribute;
    // xmlGetNoNsProp returns a copy that must be freed with xmlFree.
    if (!has_attribute(element, "velt-id"))
        return false;
    xmlChar* value = xmlGetNoNsProp(element, BAD_CAST "velt-id");
    const bool equal = value && std::string_view(reinterpret_cast<const char*>(value)) == velt_id;
    xmlFree(value);
    return equal;
}

std::string random_target_id()
{
    std::unique_ptr<gchar, decltype(&g_free)> uuid(g_uuid_string_random(), g_free);
    // The "_velt-" prefix keeps the generated id from starting with a digit.
    return std::string("_velt-") + uuid.get();
}

void append_code_point_escape(std::string& out, unsigned char c)
{
    char escaped[8];
    // A CSS code-point escape is a backslash, lowercase hex and a space that ends it, so a
    // following hex digit is not read as part of it; 0x1F gives "\1f ", and the longest form fits
    // the buffer.
    std::snprintf(escaped, sizeof escaped, "\\%x ", c);
    out += escaped;
}

void rewrite_actions(const Natives& elements, const std::string& own_type_name, PathProvider& paths)
{
    // A value looks like "Type:action": dots are dropped from the type, an empty type means this
    // component's class, and the action is the rest. "Shop.Cart:add" gives type "ShopCart" and
    // action "add", and ":save" targets the own class. The attribute is removed even when the
    // value has no colon.
    for (auto& element : elements.carrying("velt-action")) {
        auto value = element->get_attribute("velt-action");
        if (!value)
            continue;
        element->remove_attribute("velt-action");
        const auto colon = value->find(':');
        if (!require(colon != std::string::npos, "Velt::Component::to_document", "action_name != NULL"))
            continue;
        std::string type_name;
        for (char c : std::string_view(*value).substr(0, colon))
            if (c != '.')
                type_name += c;
        if (type_name.empty())
            type_name = own_type_name;
        // Throws the provider's not-registered error when no component class has this name.
        element->set_attribute("hx-get", paths.get_action_path(type_name, value->substr(colon + 1)));
    }
}

// The first of `elements` whose velt-id equals `name`: compared here rather than spliced
// into an expression, so any text is matched as text.
std::shared_ptr<MarkupNode> named(const Natives& elements, std::string_view name)
{
    for (auto& element : elements.carrying("velt-id"))
        if (element->get_attribute("velt-id") == name)
            return element;
    return nullptr;
}

void rewrite_targets(const Natives& elements)
{
    for (auto& element : elements.carrying("velt-target")) {
        auto name = element->get_attribute("velt-target");
        if (!name)
            continue;
        auto target = named(elements, *name);
        std::string id;
        // An id the target already has is reused; otherwise a fresh one is set on it, so the
        // hx-target selector finds it.
        if (require(target != nullptr, "Velt::Component::to_document", "target != NULL")) {
            auto existing = target->get_id();
            id = existing ? *existing : random_target_id();
            if (!existing)
                target->set_id(id);
        }
        std::string selector = "#";
        // Escaped so an id starting with a digit or holding punctuation still makes a valid
        // selector.
        selector += css_identifier(id);
        element->set_attribute("hx-target", selector);
        element->remove_attribute("velt-target");
    }
}

void rewrite_globals(const Natives& elements)
{
    // velt-global stays on the element because append_global_sources selects by it; a key a"b
    // gives [velt-global="a\"b"].
    for (auto& element : elements.carrying("velt-global"))
        if (auto key = element->get_attribute("velt-global"))
            element->set_attribute("hx-swap-oob", "[velt-global=\"" + css_string(*key) + "\"]");
}

void rewrite_script_resources(const Natives& elements)
{
    for (auto& element : elements.carrying("velt-res")) {
        auto identifier = element->get_attribute("velt-res");
        // Only script elements are handled, and on other elements velt-res stays. An unknown
        // identifier loses the attribute and gets no src.
        if (!identifier || element->get_tag_name() != "script")
            continue;
        if (auto resource = static_resource_from_identifier(*identifier))
            element->set_attribute("src", get_path(*resource));
        element->remove_attribute("velt-res");
    }
}

void remove_velt_ids(const Natives& elements)
{
    // Last of the steps, since rewrite_targets looks targets up by velt-id.
    for (auto& element : elements.carrying("velt-id"))
        element->remove_attribute("velt-id");
}

// Hands `place` each element child of `document`'s `part` (head or body), moved into
// `output` with `take`, else copied; a document without that part gives nothing.
template <class Place>
void carry_elements(MarkupDocument& output, MarkupDocument& document, std::string_view part, bool take, Place&& place)
{
    xmlNode* source = child_of_root(document.get_native_doc(), part);
    for (xmlNode* child = source ? source->children : nullptr; child;) {
        // The next sibling is read first because adopting unlinks the child. Only element children
        // are carried; text and comments between them are left behind.
        xmlNode* next = child->next;
        if (child->type == XML_ELEMENT_NODE)
            if (xmlNode* node = take ? output.adopt_node(document, child) : output.import_node(child, true))
                place(node);
        child = next;
    }
}

} // namespace

std::shared_ptr<MarkupNode> find_by_velt_id(const std::shared_ptr<MarkupDocument>& doc, std::string_view velt_id)
{
    xmlNode* found = nullptr;
    // The walk stops at the first match, since the callback returns false once found is set.
    walk_elements(doc->get_native_doc(), [&](xmlNode* element) {
        if (has_velt_id(element, velt_id))
            found = element;
        return found == nullptr;
    });
    return found ? std::make_shared<MarkupNode>(doc, found) : nullptr;
}

void refuse_missing_document(const std::string& what)
{
    throw Harrowick::MarkupError(Harrowick::MarkupError::Code::INVALID_OPERATION, what + " rendered no document");
}

void insert_body_before(MarkupDocument& output, xmlNode* ref, MarkupDocument& document, bool take)
{
    // Each node goes before ref, so the carried elements keep their order.
    carry_elements(output, document, "body", take, [ref](xmlNode* node) { xmlAddPrevSibling(ref, node); });
}

void append_head_elements(MarkupDocument& output, xmlNode* head, MarkupDocument& document, bool take)
{
    carry_elements(output, document, "head", take, [head](xmlNode* node) { xmlAddChild(head, node); });
}

void remove_hidden(const std::shared_ptr<MarkupDocument>& doc)
{
    for (xmlNode* element : elements_with_attribute(doc->get_native_doc(), "velt-hidden"))
        if (in_tree(element))
            std::make_shared<MarkupNode>(doc, element)->remove();
}

void unwrap_controls(const std::shared_ptr<MarkupDocument>& doc)
{
    // Innermost first: an inner control is unwrapped inside its outer one, whose
    // unwrapping then copies the result; nothing already replaced is touched.
    auto controls = wrap_all(doc, elements_named(doc->get_native_doc(), "velt-control"));
    // Reverse document order puts descendants before their ancestors.
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        (*control)->replace_with_nodes((*control)->get_children());
}

void rewrite_attributes(const std::shared_ptr<MarkupDocument>& doc, const std::string& own_type_name,
                        PathProvider& paths)
{
    // These steps add and remove no element, so one selection serves them all.
    const Natives elements{doc, elements_where(doc->get_native_doc(), [](const xmlNode* element) {
        return has_any_velt_attribute(element, {"velt-action", "velt-target", "velt-global", "velt-res", "velt-id"});
    })};
    rewrite_actions(elements, own_type_name, paths);
    rewrite_targets(elements);
    rewrite_globals(elements);
    rewrite_script_resources(elements);
    remove_velt_ids(elements);
}

std::string css_string(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Escapes what would end or break a double-quoted CSS string; nothing else changes.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string css_identifier(std::string_view text)
{
    // The escaping rules of CSS.escape(), on UTF-8 bytes: bytes of multi-byte characters
    // pass unchanged.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool digit = c >= '0' && c <= '9';
        // Examples: NUL becomes U+FFFD, "1a" gives "\31 a", "-2x" gives "-\32 x", a lone "-" gives
        // "\-", and "a.b" gives "a\.b".
        if (c == 0)
            out += "\xEF\xBF\xBD";
        else if (c < 0x20 || c == 0x7F || (digit && (i == 0 || (i == 1 && text[0] == '-'))))
            append_code_point_escape(out, c);
        else if (i == 0 && c == '-' && text.size() == 1)
            out += "\\-";
        else if (c >= 0x80 || c == '-' || c == '_' || digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            out += static_cast<char>(c);
        else {
            out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace Velt::detail
