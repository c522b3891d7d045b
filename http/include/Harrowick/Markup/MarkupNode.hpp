#pragma once
// A light wrapper of one node of a MarkupDocument's tree: attributes, the class list,
// text, navigation, inner and outer markup, and edits.
//
// Wrappers hold no state of their own (two wrappers of one node see each other's
// changes) and keep their document alive. A node that an edit removes from the tree
// stays valid until its document is freed; edits of it then change only its detached
// subtree. Text given to the text setters is always text, never parsed as markup.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Quorvale/Forward.hpp>
#include <Quorvale/Object.hpp>

#include "../Forward.hpp"
#include "NativeMarkup.hpp"

namespace Harrowick {

class MarkupDocument;
class MarkupNodeList;

class MarkupNode : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickMarkupNode", Quorvale::Object)

    using Nodes = std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<MarkupNode>>>;

    // `doc` is required (a null one logs a critical, and the wrapper then does nothing);
    // `native` is a node of its tree, taken as given.
    MarkupNode(std::shared_ptr<MarkupDocument> doc, NativeNode* native);

    // The attribute's value, or nothing when absent.
    std::optional<std::string> get_attribute(std::string_view name);
    void set_attribute(std::string_view name, std::string_view value);
    void remove_attribute(std::string_view name);

    // The class list is the class attribute split at every blank, tab, line feed and
    // carriage return; consecutive separators give empty entries, which count like any
    // other. An absent or all-blank attribute gives the empty list.
    std::vector<std::string> get_classes();
    // The class attribute becomes the names joined by single blanks (empty for none).
    void set_classes(const std::vector<std::string>& class_names);
    bool has_class(std::string_view class_name);
    // Appends the name unless present.
    void add_class(std::string_view class_name);
    // Drops every entry equal to the name; rewrites the attribute only when one was,
    // and removes it when no entry is left.
    void remove_class(std::string_view class_name);
    void toggle_class(std::string_view class_name);

    // The id and class attributes; nothing removes them.
    std::optional<std::string> get_id();
    void set_id(const std::optional<std::string>& id);
    std::optional<std::string> get_class_string();
    void set_class_string(const std::optional<std::string>& class_string);

    // The node's name ("text" for a text node).
    std::string get_tag_name();
    // The concatenated text of the node and its descendants; empty, never nothing.
    std::string get_text_content();
    // Replaces the node's content by one text node holding `text` (nothing: no content).
    void set_text_content(const std::optional<std::string>& text);

    // The parent, or null for the root element and for detached nodes.
    std::shared_ptr<MarkupNode> get_parent();
    std::shared_ptr<MarkupNode> get_first_element_child();
    std::shared_ptr<MarkupNode> get_last_element_child();
    std::shared_ptr<MarkupNode> get_next_element_sibling();
    std::shared_ptr<MarkupNode> get_previous_element_sibling();
    // The direct children that are elements, in order.
    std::shared_ptr<MarkupNodeList> get_children();

    // The markup of the node's children.
    std::string get_inner_html();
    // Replaces the children by the parsed markup; nothing or the empty text leaves none.
    void set_inner_html(const std::optional<std::string>& html);
    // The markup of the node itself, as a document of its own (document type line first).
    std::string get_outer_html();
    // Puts the parsed markup in the node's place (within its parent) and removes the
    // node; nothing changes when the markup gives no document.
    void set_outer_html(const std::optional<std::string>& html);

    // Appends a new empty element as last child and gives it.
    std::shared_ptr<MarkupNode> append_child_element(std::string_view tag_name);
    // Appends text to the node's content.
    void append_text(std::string_view text);
    // Appends a new element holding `text` and gives it.
    std::shared_ptr<MarkupNode> append_child_with_text(std::string_view tag_name, std::string_view text);
    // Appends deep copies of the given nodes, which may belong to another document and
    // are left as they are.
    void append_node(const std::shared_ptr<MarkupNode>& node);
    void append_nodes(const Nodes& nodes);
    // Puts deep copies of the given nodes in this node's place, in order, and removes
    // this node. A node without a parent is only removed.
    void replace_with_node(const std::shared_ptr<MarkupNode>& node);
    void replace_with_nodes(const Nodes& nodes);
    // Takes the node out of the tree; it stays valid until the document is freed.
    void remove();
    // Takes every child out of the tree, of every kind.
    void clear_children();

    // The outer markup as a text response with `status` and "Content-Type"
    // "text/html; charset=UTF-8".
    std::shared_ptr<HttpResult> to_result(StatusCode status);

    const std::shared_ptr<MarkupDocument>& get_doc() const noexcept { return doc_; }
    NativeNode* get_native() const noexcept { return native_; }

private:
    std::shared_ptr<MarkupNode> wrap(NativeNode* node) const;
    // The node to work on: null when the wrapper has no document or no node.
    NativeNode* target() const noexcept { return doc_ ? native_ : nullptr; }

    std::shared_ptr<MarkupDocument> doc_;
    NativeNode* native_;
};

} // namespace Harrowick
