/*
 * Wraps one libxml2 node together with the shared MarkupDocument it belongs to, and offers
 * DOM-style attribute, class, text, navigation and markup editing on it. Every public method first
 * checks target() and, when it is false, does nothing or returns an empty value or null. Reads go
 * straight to libxml2, while structural edits go through MarkupTree with the document passed
 * along. Inner and outer HTML are read by copying nodes into a throwaway document and serialising
 * it. They are written by parsing the markup inside a div and copying that div's children in.
 * Navigation returns fresh wrappers that share the same document.
 */
#include "Harrowick/Markup/MarkupNode.hpp"

#include <libxml/tree.h>

#include "Harrowick/Core/HttpStringResult.hpp"
#include "Harrowick/Log.hpp"
#include "Harrowick/Markup/MarkupDocument.hpp"
#include "Harrowick/Markup/MarkupNodeList.hpp"
#include "detail/ClassList.hpp"
#include "detail/Libxml.hpp"
#include "detail/MarkupTree.hpp"

namespace Harrowick {

using detail::chars;
using detail::MarkupTree;
using detail::xml;

namespace {

// A temporary document whose root is a bare div, the wrapper that inner markup is read
// from and written through.
struct Wrapper {
    // Tested for emptiness in parse_wrapped; when it is empty, div stays null and callers give up.
    detail::NativeDocumentHandle doc;
    xmlNode* div = nullptr;
};

Wrapper new_wrapper()
{
    Wrapper wrapper{detail::new_html_document()};
    // The div is made the root so serialisation emits an outer <div>…</div>, which get_inner_html
    // then cuts away.
    wrapper.div = xmlNewDocNode(wrapper.doc.get(), nullptr, BAD_CAST "div", nullptr);
    xmlDocSetRootElement(wrapper.doc.get(), wrapper.div);
    return wrapper;
}

// `html` parsed inside a div; no div when it gives no document.
Wrapper parse_wrapped(const std::optional<std::string>& html)
{
    // An absent html is parsed as an empty div. The div is sought through first_element_named from
    // the document's children; if none turns up, div stays null.
    Wrapper wrapper{detail::parse_html("<div>" + html.value_or("") + "</div>")};
    if (wrapper.doc)
        wrapper.div = detail::first_element_named(wrapper.doc->children, "div");
    return wrapper;
}

} // namespace

// A null document fails the require check; the shared pointer is handed on to every wrapper this
// node creates.
MarkupNode::MarkupNode(std::shared_ptr<MarkupDocument> doc, NativeNode* native)
    : doc_(std::move(doc)), native_(native)
{
    detail::require(doc_ != nullptr, "Harrowick::MarkupNode::MarkupNode", "doc != NULL");
}

std::optional<std::string> MarkupNode::get_attribute(std::string_view name)
{
    if (!target())
        return std::nullopt;
    // xmlGetProp returns null for an attribute the node does not carry.
    return detail::take_string(xmlGetProp(native_, xml(std::string(name))));
}

void MarkupNode::set_attribute(std::string_view name, std::string_view value)
{
    if (!target())
        return;
    // The attributes an HTML document registers as ids.
    if (name == "id" || name == "name")
        detail::ensure_id_table(native_->doc);
    // xmlSetProp replaces an existing value of the same name or adds a new attribute.
    xmlSetProp(native_, xml(std::string(name)), xml(std::string(value)));
}

void MarkupNode::remove_attribute(std::string_view name)
{
    if (target())
        MarkupTree::remove_attribute(*doc_, native_, name);
}

// No attribute, or one holding only white space, gives no entries; doubled separators give empty
// entries.
std::vector<std::string> MarkupNode::get_classes() { return detail::split_classes(get_class_string()); }

void MarkupNode::set_classes(const std::vector<std::string>& class_names)
{
    set_attribute("class", detail::join_classes(class_names));
}

bool MarkupNode::has_class(std::string_view class_name)
{
    for (const auto& entry : get_classes())
        if (entry == class_name)
            return true;
    return false;
}

// Appends at the end unless already present, and re-joins with single blanks, so "a  b" plus "c"
// becomes "a b c".
void MarkupNode::add_class(std::string_view class_name)
{
    if (has_class(class_name))
        return;
    auto entries = get_classes();
    entries.emplace_back(class_name);
    set_classes(entries);
}

// Removes every equal entry, so "a b a" minus "a" gives "b". When nothing matched, the attribute
// is left untouched with its original spacing. Removing the last entry drops the attribute rather
// than leaving class="".
void MarkupNode::remove_class(std::string_view class_name)
{
    auto entries = get_classes();
    const auto count = entries.size();
    std::erase(entries, class_name);
    if (entries.size() == count)
        return;
    if (entries.empty())
        remove_attribute("class");
    else
        set_classes(entries);
}

void MarkupNode::toggle_class(std::string_view class_name)
{
    if (has_class(class_name))
        remove_class(class_name);
    else
        add_class(class_name);
}

std::optional<std::string> MarkupNode::get_id() { return get_attribute("id"); }

// An empty optional removes the attribute; an empty string sets id="".
void MarkupNode::set_id(const std::optional<std::string>& id)
{
    if (id)
        set_attribute("id", *id);
    else
        remove_attribute("id");
}

std::optional<std::string> MarkupNode::get_class_string() { return get_attribute("class"); }

void MarkupNode::set_class_string(const std::optional<std::string>& class_string)
{
    if (class_string)
        set_attribute("class", *class_string);
    else
        remove_attribute("class");
}

std::string MarkupNode::get_tag_name()
{
    return target() && native_->name ? std::string(chars(native_->name)) : std::string();
}

std::string MarkupNode::get_text_content()
{
    if (!target())
        return {};
    // For an element, xmlNodeGetContent concatenates the text of all descendants.
    return detail::take_string(xmlNodeGetContent(native_)).value_or("");
}

void MarkupNode::set_text_content(const std::optional<std::string>& text)
{
    if (target())
        MarkupTree::set_text(*doc_, native_, text);
}

// A parent that is the document itself is reported as no parent, so the root element yields null.
std::shared_ptr<MarkupNode> MarkupNode::get_parent()
{
    if (!target() || !native_->parent)
        return nullptr;
    const auto kind = native_->parent->type;
    if (kind == XML_DOCUMENT_NODE || kind == XML_HTML_DOCUMENT_NODE)
        return nullptr;
    return wrap(native_->parent);
}

std::shared_ptr<MarkupNode> MarkupNode::get_first_element_child()
{
    return target() ? wrap(xmlFirstElementChild(native_)) : nullptr;
}

std::shared_ptr<MarkupNode> MarkupNode::get_last_element_child()
{
    return target() ? wrap(xmlLastElementChild(native_)) : nullptr;
}

std::shared_ptr<MarkupNode> MarkupNode::get_next_element_sibling()
{
    return target() ? wrap(xmlNextElementSibling(native_)) : nullptr;
}

std::shared_ptr<MarkupNode> MarkupNode::get_previous_element_sibling()
{
    return target() ? wrap(xmlPreviousElementSibling(native_)) : nullptr;
}

// Only element children are listed; text and comments are skipped. The list stores raw nodes and
// wraps them when they are accessed.
std::shared_ptr<MarkupNodeList> MarkupNode::get_children()
{
    auto list = std::make_shared<MarkupNodeList>(doc_);
    if (target())
        for (xmlNode* child = native_->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
                list->add_node(child);
    return list;
}

// Copies each content child deep into a temporary div and serialises it, then keeps what lies
// between the first "<div>" and the last "</div>". For "<div><p>x</p></div>", start is 0 and end
// is 13, giving substr(5, 8) = "<p>x</p>".
std::string MarkupNode::get_inner_html()
{
    if (!target())
        return {};
    auto wrapper = new_wrapper();
    for (xmlNode* child = native_->children; child; child = child->next)
        if (detail::is_content_node(child))
            xmlAddChild(wrapper.div, xmlDocCopyNode(child, wrapper.doc.get(), 1));
    const std::string html = detail::serialise(wrapper.doc.get());
    const auto start = html.find("<div>");
    const auto end = html.rfind("</div>");
    // Guards against a serialisation without both tags in order; an empty div gives end = start +
    // 5 and an empty result.
    if (start == std::string::npos || end == std::string::npos || end < start + 5)
        return {};
    return html.substr(start + 5, end - start - 5);
}

// Children are cleared first, so an absent, empty or unparsable html leaves the node empty. Parsed
// children are then copied in, in order.
void MarkupNode::set_inner_html(const std::optional<std::string>& html)
{
    if (!target())
        return;
    clear_children();
    if (!html || html->empty())
        return;
    auto wrapper = parse_wrapped(html);
    if (!wrapper.div)
        return;
    for (xmlNode* child = wrapper.div->children; child; child = child->next)
        MarkupTree::append_copy(*doc_, native_, child);
}

std::string MarkupNode::get_outer_html()
{
    if (!target())
        return {};
    if (native_->type == XML_DOCUMENT_NODE || native_->type == XML_HTML_DOCUMENT_NODE)
        return detail::serialise(reinterpret_cast<xmlDoc*>(native_));
    // Attributes and declarations cannot stand as a document's root.
    if (!detail::is_content_node(native_))
        return {};
    auto temporary = detail::new_html_document();
    // A deep copy of the node becomes the sole root of a fresh document, so only this subtree is
    // written.
    xmlDocSetRootElement(temporary.get(), xmlDocCopyNode(native_, temporary.get(), 1));
    return detail::serialise(temporary.get());
}

// The body is the outer HTML, sent with an HTML UTF-8 content type.
std::shared_ptr<HttpResult> MarkupNode::to_result(StatusCode status)
{
    auto result = std::make_shared<HttpStringResult>(get_outer_html(), status);
    result->set_header("Content-Type", "text/html; charset=UTF-8");
    return result;
}

// The parsed nodes are inserted before this one, in order, and this node is then detached. A node
// without a parent is only detached. An absent html yields an empty div, so the node is simply
// removed. When parsing gives no div, nothing changes.
void MarkupNode::set_outer_html(const std::optional<std::string>& html)
{
    if (!target())
        return;
    auto wrapper = parse_wrapped(html);
    if (!wrapper.div)
        return;
    if (native_->parent)
        for (xmlNode* child = wrapper.div->children; child; child = child->next)
            MarkupTree::insert_copy_before(*doc_, native_, child);
    remove();
}

std::shared_ptr<MarkupNode> MarkupNode::append_child_element(std::string_view tag_name)
{
    if (!target())
        return nullptr;
    // The tag name is passed to libxml2 unchecked; the new element has no content.
    return wrap(xmlNewChild(native_, nullptr, xml(std::string(tag_name)), nullptr));
}

void MarkupNode::append_text(std::string_view text)
{
    if (target())
        xmlNodeAddContentLen(native_, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
}

std::shared_ptr<MarkupNode> MarkupNode::append_child_with_text(std::string_view tag_name, std::string_view text)
{
    if (!target())
        return nullptr;
    // xmlNewTextChild escapes the text, so markup characters in it stay text.
    return wrap(xmlNewTextChild(native_, nullptr, xml(std::string(tag_name)), xml(std::string(text))));
}

void MarkupNode::append_node(const std::shared_ptr<MarkupNode>& node)
{
    if (!detail::require(node != nullptr, "Harrowick::MarkupNode::append_node", "node != NULL") || !target()
        || !node->target())
        return;
    // A copy is appended, so the source node stays where it is and may belong to another document.
    MarkupTree::append_copy(*doc_, native_, node->native_);
}

void MarkupNode::append_nodes(const Nodes& nodes)
{
    if (!detail::require(nodes != nullptr, "Harrowick::MarkupNode::append_nodes", "nodes != NULL") || !target())
        return;
    // Null entries and entries whose target() is false are skipped.
    for (const auto& node : *nodes)
        if (node && node->target())
            MarkupTree::append_copy(*doc_, native_, node->native_);
}

void MarkupNode::replace_with_node(const std::shared_ptr<MarkupNode>& node)
{
    // This node is removed even when `node` is not a target and nothing was inserted.
    if (!detail::require(node != nullptr, "Harrowick::MarkupNode::replace_with_node", "node != NULL") || !target())
        return;
    if (native_->parent && node->target())
        MarkupTree::insert_copy_before(*doc_, native_, node->native_);
    remove();
}

void MarkupNode::replace_with_nodes(const Nodes& nodes)
{
    if (!detail::require(nodes != nullptr, "Harrowick::MarkupNode::replace_with_nodes", "nodes != NULL")
        || !target())
        return;
    // Without a parent there is nowhere to insert, but the node is still removed below.
    if (native_->parent)
        for (const auto& node : *nodes)
            if (node && node->target())
                MarkupTree::insert_copy_before(*doc_, native_, node->native_);
    remove();
}

void MarkupNode::remove()
{
    if (target())
        MarkupTree::detach(*doc_, native_);
}

void MarkupNode::clear_children()
{
    if (target())
        MarkupTree::clear_children(*doc_, native_);
}

// Null maps to null, which is how navigation reports a missing child or sibling.
std::shared_ptr<MarkupNode> MarkupNode::wrap(NativeNode* node) const
{
    return node ? std::make_shared<MarkupNode>(doc_, node) : nullptr;
}

} // namespace Harrowick
