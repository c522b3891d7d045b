#pragma once
// The synchronous rewriting steps of a component's rendering, each over the whole output
// document. The steps that change the tree select anew, so each sees the tree as the
// previous ones left it, and none touches an element that an earlier edit took out of
// the tree; the attribute steps only change attributes and share one selection.

#include <memory>
#include <string>
#include <string_view>

#include <Harrowick/Markup/MarkupDocument.hpp>
#include <Harrowick/Markup/MarkupNode.hpp>
#include <libxml/tree.h>

#include "Velt/Forward.hpp"

namespace Velt::detail {

// The first element of `doc` whose velt-id equals `velt_id`, or null.
std::shared_ptr<Harrowick::MarkupNode> find_by_velt_id(const std::shared_ptr<Harrowick::MarkupDocument>& doc,
                                                       std::string_view velt_id);

// Throws MarkupError INVALID_OPERATION "<what> rendered no document".
[[noreturn]] void refuse_missing_document(const std::string& what);

// `document`, when it has a tree; otherwise the error of refuse_missing_document, since
// there is nothing to place. `what()` names the renderable; it is called only then.
template <class What>
std::shared_ptr<Harrowick::MarkupDocument> rendered_document(std::shared_ptr<Harrowick::MarkupDocument> document,
                                                             What&& what)
{
    if (!document || !document->get_native_doc())
        refuse_missing_document(what());
    return document;
}

// Inserts the element children of `document`'s body (text lying directly in the body is
// left out) just before `ref`, a node of `output`; a document without body gives nothing.
// With `take` the children move out of `document` instead of being copied: only for a
// document that nobody else holds.
void insert_body_before(Harrowick::MarkupDocument& output, xmlNode* ref, Harrowick::MarkupDocument& document,
                        bool take);
// Appends the element children of `document`'s head to `head`, a node of `output`,
// moved or copied as above.
void append_head_elements(Harrowick::MarkupDocument& output, xmlNode* head, Harrowick::MarkupDocument& document,
                          bool take);

// Removes every velt-hidden element with its subtree.
void remove_hidden(const std::shared_ptr<Harrowick::MarkupDocument>& doc);
// Replaces every velt-control by its element children, nested ones included.
void unwrap_controls(const std::shared_ptr<Harrowick::MarkupDocument>& doc);
// In this order, each step over the whole document: velt-action into hx-get (an empty
// type names `own_type_name`; the provider's error passes on), velt-target into
// hx-target (the target gets an id when it has none), velt-global into hx-swap-oob
// (velt-global stays), velt-res of script elements into src, and velt-id removed.
void rewrite_attributes(const std::shared_ptr<Harrowick::MarkupDocument>& doc, const std::string& own_type_name,
                        PathProvider& paths);

// `text` as the content of a double-quoted CSS string: quotes and backslashes escaped.
std::string css_string(std::string_view text);
// `text` as a CSS identifier, so that "#" and it select the element with that id.
std::string css_identifier(std::string_view text);

} // namespace Velt::detail
