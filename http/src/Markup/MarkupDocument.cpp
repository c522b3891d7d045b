/*
 * Wraps a libxml2 HTML document that it owns, with ways to build, parse, copy, query, edit and
 * serialise it. Query methods return MarkupNode and MarkupNodeList wrappers that hold a shared
 * reference to this document. Nodes that are outside the tree are tracked in detached_, and the
 * destructor frees those still unattached. Lookups and id-based edits that find no element leave
 * the tree unchanged and report this through a null or false result. A document without a native
 * tree yields empty lists and empty output.
 */
#include "Harrowick/Markup/MarkupDocument.hpp"

#include <new>
#include <vector>

#include <libxml/HTMLtree.h>
#include <libxml/xmlsave.h>

#include "Harrowick/Core/HttpStringResult.hpp"
#include "Harrowick/Log.hpp"
#include "Harrowick/Markup/MarkupError.hpp"
#include "Harrowick/Markup/MarkupNode.hpp"
#include "Harrowick/Markup/MarkupNodeList.hpp"
#include "detail/ElementLookups.hpp"
#include "detail/Files.hpp"
#include "detail/Libxml.hpp"
#include "detail/MarkupTree.hpp"
#include "detail/Utf8Repair.hpp"

namespace Harrowick {

using detail::chars;
using detail::xml;

// Builds html, a head with a UTF-8 meta charset and an empty title, and a body, so get_head,
// get_body and set_title find them.
MarkupDocument::MarkupDocument() : doc_(detail::new_html_document())
{
    xmlDoc* doc = doc_.get();
    xmlNode* html = xmlNewDocNode(doc, nullptr, BAD_CAST "html", nullptr);
    xmlDocSetRootElement(doc, html);
    xmlNode* head = xmlNewChild(html, nullptr, BAD_CAST "head", nullptr);
    xmlNode* meta = xmlNewChild(head, nullptr, BAD_CAST "meta", nullptr);
    xmlNewProp(meta, BAD_CAST "charset", BAD_CAST "UTF-8");
    xmlNewChild(head, nullptr, BAD_CAST "title", nullptr);
    xmlNewChild(html, nullptr, BAD_CAST "body", nullptr);
}

// Takes ownership of existing_doc and makes sure the parser is set up.
MarkupDocument::MarkupDocument(NativeDocument* existing_doc) : doc_(existing_doc)
{
    detail::require(existing_doc != nullptr, "Harrowick::MarkupDocument::MarkupDocument", "existing_doc != NULL");
    detail::ensure_parser();
}

MarkupDocument::~MarkupDocument()
{
    // Only roots of detached subtrees are freed: a node that went back into a tree (or
    // into another detached subtree) is freed with it. All are picked before any is freed.
    std::vector<xmlNode*> roots;
    for (xmlNode* node : detached_)
        if (!node->parent)
            roots.push_back(node);
    for (xmlNode* node : roots)
        xmlFreeNode(node);
}

std::shared_ptr<MarkupDocument> MarkupDocument::new_from_string(std::string_view html)
{
    auto doc = detail::parse_html(html);
    if (!doc)
        throw MarkupError(MarkupError::Code::PARSE_ERROR, "Failed to parse HTML document");
    // release passes ownership from the parse result to the new document.
    return std::make_shared<MarkupDocument>(doc.release());
}

std::shared_ptr<MarkupDocument> MarkupDocument::new_from_file(const std::string& filepath)
{
    auto contents = detail::read_existing_file(filepath);
    // When read_existing_file gives nothing, this is reported as FILE_NOT_FOUND.
    if (!contents)
        throw MarkupError(MarkupError::Code::FILE_NOT_FOUND, "File not found: " + filepath);
    return new_from_string(*contents);
}

std::shared_ptr<MarkupDocument> MarkupDocument::copy()
{
    // The 1 asks for a recursive copy; the result is a separate document, so edits to one do not
    // touch the other.
    xmlDoc* copy = xmlCopyDoc(doc_.get(), 1);
    if (!copy)
        throw MarkupError(MarkupError::Code::PARSE_ERROR, "Failed to copy document");
    return std::make_shared<MarkupDocument>(copy);
}

std::shared_ptr<MarkupNodeList> MarkupDocument::select(std::string_view xpath)
{
    auto list = std::make_shared<MarkupNodeList>(Quorvale::shared_from(this));
    if (!doc_)
        return list;
    // The XPath context is made on first use and reused afterwards.
    for (xmlNode* node : detail::evaluate_xpath(xpath_context(), std::string(xpath)))
        list->add_node(node);
    return list;
}

std::shared_ptr<MarkupNode> MarkupDocument::select_one(std::string_view xpath) { return select(xpath)->get_first(); }

std::shared_ptr<MarkupNode> MarkupDocument::get_element_by_id(std::string_view id)
{
    xmlNode* element = doc_ ? detail::element_with_id(doc_.get(), id) : nullptr;
    return element ? wrap(element) : nullptr;
}

std::shared_ptr<MarkupNodeList> MarkupDocument::get_elements_by_tag_name(std::string_view tag_name)
{
    auto list = std::make_shared<MarkupNodeList>(Quorvale::shared_from(this));
    if (!doc_)
        return list;
    std::string name(tag_name);
    // xmlValidateName with 0 rejects surrounding spaces, so a tag name such as " p" or "a b"
    // yields an empty list.
    if (!detail::require(xmlValidateName(xml(name), 0) == 0, "Harrowick::MarkupDocument::get_elements_by_tag_name",
                         "tag_name is a name"))
        return list;
    for (xmlNode* node : detail::elements_named(doc_.get(), name))
        list->add_node(node);
    return list;
}

std::shared_ptr<MarkupNodeList> MarkupDocument::get_elements_by_class_name(std::string_view class_name)
{
    auto list = std::make_shared<MarkupNodeList>(Quorvale::shared_from(this));
    if (!doc_)
        return list;
    for (xmlNode* node : detail::elements_with_class(doc_.get(), class_name))
        list->add_node(node);
    return list;
}

std::shared_ptr<MarkupNode> MarkupDocument::create_element(std::string_view tag_name)
{
    xmlNode* node = xmlNewDocNode(doc_.get(), nullptr, xml(std::string(tag_name)), nullptr);
    // The new node belongs to the document but sits in no tree, so it is handed to
    // MarkupTree::keep; the destructor frees those roots in detached_ that still have no parent.
    detail::MarkupTree::keep(*this, node);
    return wrap(node);
}

std::shared_ptr<MarkupNode> MarkupDocument::create_text_node(std::string_view text)
{
    xmlNode* node = xmlNewDocText(doc_.get(), xml(std::string(text)));
    detail::MarkupTree::keep(*this, node);
    return wrap(node);
}

NativeNode* MarkupDocument::import_node(NativeNode* node, bool deep)
{
    if (!detail::require(node != nullptr, "Harrowick::MarkupDocument::import_node", "node != NULL"))
        return nullptr;
    // The copy belongs to this document but is attached nowhere; when deep is false, only the node
    // itself is copied.
    return xmlDocCopyNode(node, doc_.get(), deep ? 1 : 0);
}

NativeNode* MarkupDocument::adopt_node(MarkupDocument& source, NativeNode* node)
{
    constexpr const char* function = "Harrowick::MarkupDocument::adopt_node";
    // The node must belong to source, and source must be another document; if either side lacks a
    // native tree, the result is null.
    if (!detail::require(node != nullptr, function, "node != NULL")
        || !detail::require(&source != this, function, "source != self")
        || !detail::require(node->doc == source.get_native_doc(), function, "node belongs to source")
        || !doc_ || !source.doc_)
        return nullptr;
    return detail::MarkupTree::adopt(*this, source, node);
}

std::string MarkupDocument::to_html() { return doc_ ? detail::serialise(doc_.get()) : std::string(); }

std::shared_ptr<HttpResult> MarkupDocument::to_result(StatusCode status)
{
    auto result = std::make_shared<HttpStringResult>(to_html(), status);
    result->set_header("Content-Type", "text/html; charset=utf-8");
    return result;
}

void MarkupDocument::save(const std::string& filepath)
{
    if (!doc_) {
        // A document without a tree saves as an empty file.
        detail::write_whole_file(filepath, {});
        return;
    }
    // What htmlSaveFileEnc writes for "UTF-8", serialised in memory so that a failed
    // write can be reported.
    htmlSetMetaEncoding(doc_.get(), BAD_CAST "UTF-8");
    // When repaired_copy gives nothing, the document itself is written.
    auto repaired = detail::repaired_copy(doc_.get());
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
    xmlOutputBuffer* output = xmlOutputBufferCreateBuffer(buffer.get(), nullptr);
    // The final 1 turns on formatted output.
    htmlDocContentDumpFormatOutput(output, repaired ? repaired.get() : doc_.get(), "UTF-8", 1);
    // Closing flushes the output into the buffer before its content is read.
    xmlOutputBufferClose(output);
    detail::write_whole_file(filepath, std::string_view(chars(xmlBufferContent(buffer.get())),
                                                        static_cast<size_t>(xmlBufferLength(buffer.get()))));
}

bool MarkupDocument::set_element_text(std::string_view id, const std::optional<std::string>& text)
{
    // Returns whether the id was found; a missing element leaves the document unchanged.
    auto element = get_element_by_id(id);
    if (element)
        element->set_text_content(text);
    return element != nullptr;
}

bool MarkupDocument::set_element_attribute(std::string_view id, std::string_view attr_name,
                                           std::string_view attr_value)
{
    auto element = get_element_by_id(id);
    if (element)
        element->set_attribute(attr_name, attr_value);
    return element != nullptr;
}

bool MarkupDocument::add_element_class(std::string_view id, std::string_view class_name)
{
    auto element = get_element_by_id(id);
    if (element)
        element->add_class(class_name);
    return element != nullptr;
}

bool MarkupDocument::remove_element_class(std::string_view id, std::string_view class_name)
{
    auto element = get_element_by_id(id);
    if (element)
        element->remove_class(class_name);
    return element != nullptr;
}

bool MarkupDocument::set_element_html(std::string_view id, const std::optional<std::string>& html)
{
    auto element = get_element_by_id(id);
    if (element)
        element->set_inner_html(html);
    return element != nullptr;
}

std::shared_ptr<MarkupNode> MarkupDocument::get_root()
{
    xmlNode* root = xmlDocGetRootElement(doc_.get());
    return root ? wrap(root) : nullptr;
}

std::shared_ptr<MarkupNode> MarkupDocument::get_head() { return child_of_root("head"); }

std::shared_ptr<MarkupNode> MarkupDocument::get_body() { return child_of_root("body"); }

std::optional<std::string> MarkupDocument::get_title()
{
    auto head = get_head();
    if (!head)
        return std::nullopt;
    // Only the first title child of head counts, and its whole text content is returned.
    for (xmlNode* child = head->get_native()->children; child; child = child->next)
        if (child->name && chars(child->name) == std::string_view("title"))
            return detail::take_string(xmlNodeGetContent(child));
    return std::nullopt;
}

void MarkupDocument::set_title(const std::optional<std::string>& title)
{
    auto head = get_head();
    if (!head)
        return;
    for (xmlNode* child = head->get_native()->children; child; child = child->next) {
        if (child->name && chars(child->name) == std::string_view("title")) {
            // A given title replaces the element's text, while nullopt detaches the title element.
            if (title)
                detail::MarkupTree::set_text(*this, child, title);
            else
                detail::MarkupTree::detach(*this, child);
            return;
        }
    }
    // With no title element, one is added only when there is text, and xmlNewTextChild escapes
    // that text.
    if (title)
        xmlNewTextChild(head->get_native(), nullptr, BAD_CAST "title", xml(*title));
}

std::shared_ptr<MarkupNode> MarkupDocument::wrap(NativeNode* node)
{
    return std::make_shared<MarkupNode>(Quorvale::shared_from(this), node);
}

xmlXPathContext& MarkupDocument::xpath_context()
{
    if (!xpath_) {
        xpath_ = detail::new_xpath_context(doc_.get());
        // A context that cannot be made is reported as bad_alloc.
        if (!xpath_)
            throw std::bad_alloc();
    }
    return *xpath_;
}

std::shared_ptr<MarkupNode> MarkupDocument::child_of_root(std::string_view name)
{
    xmlNode* root = xmlDocGetRootElement(doc_.get());
    if (!root)
        return nullptr;
    // Only direct children of the root are searched, and the first one with that name wins.
    for (xmlNode* child = root->children; child; child = child->next)
        if (child->name && chars(child->name) == name)
            return wrap(child);
    return nullptr;
}

} // namespace Harrowick
