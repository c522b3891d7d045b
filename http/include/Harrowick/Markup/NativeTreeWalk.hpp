#pragma once
// A walk over the elements of a libxml2 document, for code that works on the tree itself
// (see NativeMarkup.hpp): it answers what an XPath query over element names and
// attributes would, in document order, without the setting up and sorting that every
// XPath evaluation costs. Includes libxml2's tree header.

#include <libxml/tree.h>

namespace Harrowick {

// Calls `visit` with every element of `doc` in document order until it answers false.
// `visit` must not change the tree.
template <class Visit> void walk_elements(xmlDoc* doc, Visit&& visit)
{
    const auto* top = reinterpret_cast<const xmlNode*>(doc);
    xmlNode* node = doc->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (!visit(node))
                return;
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (!node->next) {
            node = node->parent;
            if (!node || node == top)
                return;
        }
        node = node->next;
    }
}

} // namespace Harrowick
