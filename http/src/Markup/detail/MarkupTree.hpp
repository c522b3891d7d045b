#pragma once
// The edits that take nodes out of a document's tree. None of them frees a node: what
// leaves the tree is kept with the document until the document is freed, so no wrapper
// or list entry ever points at freed memory.

#include <optional>
#include <string>
#include <string_view>

#include <libxml/tree.h>

namespace Harrowick {

class MarkupDocument;

namespace detail {

class MarkupTree {
public:
    // Unlinks `node` and keeps it with `doc`. Document nodes are left alone.
    static void detach(MarkupDocument& doc, xmlNode* node);
    // Keeps a new node that is not attached anywhere, so that `doc` frees it.
    static void keep(MarkupDocument& doc, xmlNode* node);
    // Detaches every child of `node`, first to last.
    static void clear_children(MarkupDocument& doc, xmlNode* node);
    // Detaches the attribute `name` of `node`, if present.
    static void remove_attribute(MarkupDocument& doc, xmlNode* node, std::string_view name);
    // Replaces the content of `node` by one text node holding `text`: the text is never
    // read as markup or entities.
    static void set_text(MarkupDocument& doc, xmlNode* node, const std::optional<std::string>& text);
    // Appends a deep copy of `source` (from any document) to `parent`.
    static void append_copy(MarkupDocument& doc, xmlNode* parent, xmlNode* source);
    // Moves `node` out of `source` into `doc`, unattached and kept with `doc` (see
    // MarkupDocument::adopt_node).
    static xmlNode* adopt(MarkupDocument& doc, MarkupDocument& source, xmlNode* node);
    // Inserts a deep copy of `source` just before `ref`, which must have a parent.
    static void insert_copy_before(MarkupDocument& doc, xmlNode* ref, xmlNode* source);
};

} // namespace detail

} // namespace Harrowick
