#include "MarkupTree.hpp"

#include <libxml/valid.h>

#include "Harrowick/Markup/MarkupDocument.hpp"
#include "Libxml.hpp"

namespace Harrowick::detail {

namespace {

bool is_document(const xmlNode* node) noexcept
{
    return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
}

xmlNode* copy_into(MarkupDocument& doc, xmlNode* source) { return xmlDocCopyNode(source, doc.get_native_doc(), 1); }

// Calls `visit` with `top` and each of its descendants (children lists only).
template <class Visit> void for_each_in_subtree(xmlNode* top, Visit&& visit)
{
    xmlNode* node = top;
    for (;;) {
        visit(node);
        if (node->children && node->type != XML_ENTITY_REF_NODE) {
            node = node->children;
            continue;
        }
        while (node != top && !node->next)
            node = node->parent;
        if (node == top)
            return;
        node = node->next;
    }
}

// Whether `node` is `top` or reached from it through children lists, as
// `for_each_in_subtree` would visit it.
bool in_subtree(const xmlNode* node, const xmlNode* top) noexcept
{
    if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_NAMESPACE_DECL)
        return false;
    for (; node; node = node->parent) {
        if (node == top)
            return true;
        // An entity reference's children are its declaration's, outside the subtree.
        if (node->parent && node->parent->type == XML_ENTITY_DECL)
            return false;
    }
    return false;
}

// Registers the id attributes of the elements of `top` in `doc`'s table of ids, as a
// copy of them would.
void register_ids(xmlDoc* doc, xmlNode* top)
{
    for_each_in_subtree(top, [doc](xmlNode* node) {
        if (node->type != XML_ELEMENT_NODE)
            return;
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
            if (!xmlIsID(doc, node, attribute))
                continue;
            if (xmlChar* id = xmlNodeListGetString(doc, attribute->children, 1)) {
                ensure_id_table(doc);
                xmlAddID(nullptr, doc, id, attribute);
                xmlFree(id);
            }
        }
    });
}

} // namespace

void MarkupTree::detach(MarkupDocument& doc, xmlNode* node)
{
    if (is_document(node) || node->type == XML_NAMESPACE_DECL)
        return;
    xmlUnlinkNode(node);
    doc.detached_.insert(node);
}

void MarkupTree::keep(MarkupDocument& doc, xmlNode* node) { doc.detached_.insert(node); }

void MarkupTree::clear_children(MarkupDocument& doc, xmlNode* node)
{
    if (node->type == XML_ENTITY_REF_NODE)
        return; // its children are the entity's declaration, not its own
    while (xmlNode* child = node->children)
        detach(doc, child);
}

void MarkupTree::remove_attribute(MarkupDocument& doc, xmlNode* node, std::string_view name)
{
    if (xmlAttr* attribute = xmlHasProp(node, xml(std::string(name))))
        detach(doc, reinterpret_cast<xmlNode*>(attribute));
}

void MarkupTree::set_text(MarkupDocument& doc, xmlNode* node, const std::optional<std::string>& text)
{
    switch (node->type) {
    case XML_ATTRIBUTE_NODE:
        if (node->parent) {
            // Through the element, so that libxml2 keeps its table of ids in step.
            auto* attribute = reinterpret_cast<xmlAttr*>(node);
            xmlSetNsProp(node->parent, attribute->ns, attribute->name, text ? xml(*text) : nullptr);
            return;
        }
        if (reinterpret_cast<xmlAttr*>(node)->atype == XML_ATTRIBUTE_ID)
            xmlRemoveID(node->doc, reinterpret_cast<xmlAttr*>(node));
        [[fallthrough]];
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
        clear_children(doc, node);
        if (text)
            xmlAddChild(node, xmlNewDocText(doc.get_native_doc(), xml(*text)));
        return;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return;
    default:
        // Text, comments and the like hold their text directly; libxml2 copies it as is.
        xmlNodeSetContent(node, text ? xml(*text) : nullptr);
    }
}

void MarkupTree::append_copy(MarkupDocument& doc, xmlNode* parent, xmlNode* source)
{
    if (source->type == XML_ATTRIBUTE_NODE && parent->type == XML_ELEMENT_NODE) {
        // libxml2 would free an attribute of the same name to make room for the copy.
        remove_attribute(doc, parent, chars(source->name));
    } else if (!is_content_node(source)) {
        return;
    }
    xmlNode* copy = copy_into(doc, source);
    if (copy && !xmlAddChild(parent, copy))
        xmlFreeNode(copy);
}

xmlNode* MarkupTree::adopt(MarkupDocument& doc, MarkupDocument& source, xmlNode* node)
{
    if (!is_content_node(node))
        return nullptr;
    xmlDoc* target = doc.get_native_doc();
    xmlDoc* origin = source.get_native_doc();
    // Wrappers and lists hold their document: when anything besides the caller holds the
    // source, the node may be reachable and must stay with it. Names may also belong to
    // the source's dictionary, which only a copy can leave.
    if (source.weak_from_this().use_count() > 1 || target->dict != origin->dict) {
        xmlNode* copy = copy_into(doc, node);
        detach(source, node);
        if (copy)
            keep(doc, copy);
        return copy;
    }
    const bool source_has_ids = origin->ids != nullptr;
    xmlUnlinkNode(node);
    // Nodes of the subtree that `source` kept (created there, then attached) are no
    // longer its to free. Kept nodes are few and a subtree can be a whole page, so each
    // kept node looks for `node` among its ancestors.
    std::erase_if(source.detached_, [node](xmlNode* kept) { return in_subtree(kept, node); });
    // Moves every node of the subtree to `target`, dropping its ids from the source's table.
    xmlSetTreeDoc(node, target);
    if (source_has_ids)
        register_ids(target, node);
    keep(doc, node);
    return node;
}

void MarkupTree::insert_copy_before(MarkupDocument& doc, xmlNode* ref, xmlNode* source)
{
    if (!is_content_node(ref) || !ref->parent || !is_content_node(source))
        return;
    xmlNode* copy = copy_into(doc, source);
    if (!copy)
        return;
    // Linked by hand: libxml2's own insertion merges adjacent text into `ref`, whose
    // removal would then take the inserted text with it.
    copy->parent = ref->parent;
    copy->prev = ref->prev;
    copy->next = ref;
    if (ref->prev)
        ref->prev->next = copy;
    else
        ref->parent->children = copy;
    ref->prev = copy;
}

} // namespace Harrowick::detail
