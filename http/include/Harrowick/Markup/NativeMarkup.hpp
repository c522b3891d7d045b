#pragma once
// The libxml2 document and node types, declared only: the markup classes hand them out
// for code that works on the tree itself, without making users include libxml2.
// `NativeDocument*` is libxml2's `xmlDocPtr`, `NativeNode*` its `xmlNodePtr`.

#include <memory>

struct _xmlDoc;
struct _xmlNode;
struct _xmlXPathContext;

namespace Harrowick {

using NativeDocument = ::_xmlDoc;
using NativeNode = ::_xmlNode;

namespace detail {

struct NativeDocumentFree {
    void operator()(NativeDocument* doc) const noexcept;
};

// Owns a libxml2 document and frees it with xmlFreeDoc.
using NativeDocumentHandle = std::unique_ptr<NativeDocument, NativeDocumentFree>;

struct XPathContextFree {
    void operator()(::_xmlXPathContext* context) const noexcept;
};

// Owns a libxml2 XPath context and frees it with xmlXPathFreeContext.
using XPathContextHandle = std::unique_ptr<::_xmlXPathContext, XPathContextFree>;

} // namespace detail

} // namespace Harrowick
