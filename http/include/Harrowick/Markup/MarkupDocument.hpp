#pragma once
// An HTML document: parsed from text or a file or built as an empty page, queried with
// XPath, edited through its nodes and serialised back to HTML.
//
// Nodes removed by any edit are unlinked and kept until the document is freed, so a
// wrapper or list entry of a removed node stays valid (it is just no longer in the tree).
// A document, its nodes and its lists are used by one thread at a time.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"
#include "NativeMarkup.hpp"

namespace Harrowick {

class MarkupNode;
class MarkupNodeList;

namespace detail {
class MarkupTree;
}

class MarkupDocument : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickMarkupDocument", Quorvale::Object)

    // The empty page: a document type line, then html with a head holding
    // <meta charset="UTF-8"> and an empty title, and an empty body.
    MarkupDocument();
    // Takes ownership of `existing_doc`; the caller must not free it. A null document is
    // refused with the precondition critical and leaves a document without a tree, which
    // finds nothing and serialises as the empty text.
    explicit MarkupDocument(NativeDocument* existing_doc);
    ~MarkupDocument() override;
    MarkupDocument(const MarkupDocument&) = delete;
    MarkupDocument& operator=(const MarkupDocument&) = delete;

    // Parses `html` leniently (malformed markup is repaired, fragments are placed in an
    // implied html and body); MarkupError PARSE_ERROR when nothing can be made of it,
    // as for the empty text.
    static std::shared_ptr<MarkupDocument> new_from_string(std::string_view html);
    // Reads and parses a file; MarkupError FILE_NOT_FOUND "File not found: <path>", the
    // reading error as GLib reports it, or PARSE_ERROR.
    static std::shared_ptr<MarkupDocument> new_from_file(const std::string& filepath);

    // An independent deep copy; MarkupError PARSE_ERROR "Failed to copy document".
    std::shared_ptr<MarkupDocument> copy();

    // Every node the XPath expression selects (elements, attributes, text), in the order
    // libxml2 gives them; empty when nothing matches or the expression is invalid.
    std::shared_ptr<MarkupNodeList> select(std::string_view xpath);
    // The first node of select, or null.
    std::shared_ptr<MarkupNode> select_one(std::string_view xpath);
    // The lookups compare their argument as a value; it is never read as an expression.
    // The first element whose id attribute equals `id`, or null.
    std::shared_ptr<MarkupNode> get_element_by_id(std::string_view id);
    // Every element named `tag_name`; a tag name that is not a name is refused (a
    // critical, and an empty list).
    std::shared_ptr<MarkupNodeList> get_elements_by_tag_name(std::string_view tag_name);
    // Every element whose class list holds `class_name`.
    std::shared_ptr<MarkupNodeList> get_elements_by_class_name(std::string_view class_name);

    // A new element or text node of this document, not attached to the tree.
    std::shared_ptr<MarkupNode> create_element(std::string_view tag_name);
    std::shared_ptr<MarkupNode> create_text_node(std::string_view text);
    // A copy of `node` (with its descendants when `deep`) that belongs to this document,
    // not attached to any tree: the caller attaches it or frees it.
    NativeNode* import_node(NativeNode* node, bool deep);
    // Takes `node` (with its descendants) out of `source`, another document, and gives
    // this one a node equal to it, not attached to any tree: for a document that is being
    // taken apart. The node itself moves when the caller's reference is the only one to
    // `source` (no wrapper or list can reach the node); otherwise this document gets a
    // copy and the node is removed from `source`'s tree as remove() does. The caller
    // attaches the node it gets; if it does not, this document frees it. Null for a node
    // that cannot be moved (an attribute, a document type, a document).
    NativeNode* adopt_node(MarkupDocument& source, NativeNode* node);

    // The serialised document, document type line included. Each byte sequence in it that
    // is not UTF-8 is written as U+FFFD, so the page is always whole and every attribute
    // value closed.
    std::string to_html();
    // The serialised document as a text response with `status` and "Content-Type"
    // "text/html; charset=utf-8".
    std::shared_ptr<HttpResult> to_result(StatusCode status);
    // Writes the serialised document (UTF-8) to `filepath`; a failed write throws the
    // error GLib reports for it.
    void save(const std::string& filepath);

    // Edits of the element with the given id; false (and no change) when there is none.
    bool set_element_text(std::string_view id, const std::optional<std::string>& text);
    bool set_element_attribute(std::string_view id, std::string_view attr_name, std::string_view attr_value);
    bool add_element_class(std::string_view id, std::string_view class_name);
    bool remove_element_class(std::string_view id, std::string_view class_name);
    bool set_element_html(std::string_view id, const std::optional<std::string>& html);

    // The root element, and the first direct children of it named head and body; null
    // when absent.
    std::shared_ptr<MarkupNode> get_root();
    std::shared_ptr<MarkupNode> get_head();
    std::shared_ptr<MarkupNode> get_body();
    // The text of the head's title element; nothing without a head or title.
    std::optional<std::string> get_title();
    // Replaces the title's text, adding a title to the head when it has none; nothing
    // removes the title. Without a head nothing changes.
    void set_title(const std::optional<std::string>& title);

    // The libxml2 document itself (borrowed).
    NativeDocument* get_native_doc() const noexcept { return doc_.get(); }

private:
    friend class detail::MarkupTree;

    std::shared_ptr<MarkupNode> wrap(NativeNode* node);
    std::shared_ptr<MarkupNode> child_of_root(std::string_view name);
    // The document's XPath context, made on the first query and kept for the next.
    ::_xmlXPathContext& xpath_context();

    detail::NativeDocumentHandle doc_;
    // Declared after the document, so it is freed first.
    detail::XPathContextHandle xpath_;
    // Detached subtrees: nodes removed from the tree and nodes created but not attached.
    std::unordered_set<NativeNode*> detached_;
};

} // namespace Harrowick
