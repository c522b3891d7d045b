/*
 * Finds the names and text of a libxml2 document that are not well-formed UTF-8 and, when there
 * are any, builds a repaired deep copy. repaired_copy first runs a checking walk, which stops at
 * the first bad string. Only if that walk finds one does it copy the document and run a repairing
 * walk over the copy, which swaps each bad string for its U+FFFD form. A walk visits the internal
 * DTD first, then every node in document order without recursion, and each visitor answers whether
 * to go on.
 */
#include "Utf8Repair.hpp"

#include <string>
#include <string_view>

#include "Libxml.hpp"
#include "Utf8.hpp"

namespace Harrowick::detail {

namespace {

// Goes over every string of a document that a serialiser writes; when repairing, it
// replaces each one that is not UTF-8, otherwise it stops at the first.
class Utf8Walk {
public:
    explicit Utf8Walk(bool repair) : repair_(repair) {}

    // Whether some string was not UTF-8 (and, when repairing, is now).
    bool over(xmlDoc* doc)
    {
        if (doc->intSubset && !dtd(*doc->intSubset))
            return found_;
        // The document, seen as a node, is where the upward climb ends, since the top-level nodes
        // have it as their parent.
        const auto* top = reinterpret_cast<const xmlNode*>(doc);
        xmlNode* node = doc->children;
        while (node) {
            if (!visit(node))
                return found_;
            // Only element children are descended into; attributes are covered inside visit(), and
            // the children of any other node type, an entity reference's among them, are not
            // walked.
            if (node->type == XML_ELEMENT_NODE && node->children) {
                node = node->children;
                continue;
            }
            // Climbs until some ancestor has a next sibling, ending the walk at the document or a
            // null parent.
            while (!node->next) {
                node = node->parent;
                if (!node || node == top)
                    return found_;
            }
            node = node->next;
        }
        return found_;
    }

private:
    // Each answers whether to go on.
    bool visit(xmlNode* node)
    {
        switch (node->type) {
        case XML_ELEMENT_NODE:
            if (!name(node))
                return false;
            // An attribute's name is checked through the node view, and its value lives in its
            // child nodes, which are checked one by one.
            for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
                if (!name(reinterpret_cast<xmlNode*>(attribute)))
                    return false;
                for (xmlNode* child = attribute->children; child; child = child->next)
                    if (!content(child))
                        return false;
            }
            return true;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
            return content(node);
        case XML_PI_NODE:
            return name(node) && content(node);
        case XML_ENTITY_REF_NODE:
            return name(node);
        default:
            return true;
        }
    }

    // A null string, such as the name or content a node lacks, counts as valid.
    bool is_valid(const xmlChar* text) { return !text || is_valid_utf8(chars(text)); }

    bool name(xmlNode* node)
    {
        if (is_valid(node->name))
            return true;
        found_ = true;
        if (repair_)
            xmlNodeSetName(node, repaired(node->name));
        // Returning repair_ makes the checking walk stop at the first bad string while the
        // repairing walk carries on.
        return repair_;
    }

    bool content(xmlNode* node)
    {
        if (is_valid(node->content))
            return true;
        found_ = true;
        if (repair_)
            xmlNodeSetContent(node, repaired(node->content));
        return repair_;
    }

    bool dtd(xmlDtd& dtd)
    {
        if (!name(reinterpret_cast<xmlNode*>(&dtd)))
            return false;
        // Pointers to the two identifier fields, so that either can be replaced in place.
        for (const xmlChar** identifier : {&dtd.ExternalID, &dtd.SystemID}) {
            if (is_valid(*identifier))
                continue;
            found_ = true;
            if (!repair_)
                return false;
            // The field gets its own xmlStrdup copy, since held_ is overwritten by the next
            // repair, and the old string is freed only once the copy exists.
            xmlChar* copy = xmlStrdup(repaired(*identifier));
            xmlFree(const_cast<xmlChar*>(*identifier));
            *identifier = copy;
        }
        return true;
    }

    // A copy of `text` with U+FFFD in place of what is not UTF-8, held until the next call.
    const xmlChar* repaired(const xmlChar* text)
    {
        // held_ owns the repaired bytes, so the pointer returned stays valid until the next call.
        held_ = std::string(valid_utf8(chars(text), scratch_));
        return xml(held_);
    }

    bool repair_;
    bool found_ = false;
    std::string scratch_;
    std::string held_;
};

} // namespace

NativeDocumentHandle repaired_copy(xmlDoc* doc)
{
    // Nothing to repair: null tells the caller to serialise the original document.
    if (!Utf8Walk(false).over(doc))
        return nullptr;
    // The 1 asks xmlCopyDoc for a recursive copy, so the repairing walk changes only the copy and
    // leaves `doc` untouched.
    NativeDocumentHandle copy(xmlCopyDoc(doc, 1));
    if (copy)
        Utf8Walk(true).over(copy.get());
    return copy;
}

} // namespace Harrowick::detail
