#include "Libxml.hpp"

#include <mutex>

#include <libxml/HTMLtree.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace Harrowick {

namespace detail {

void NativeDocumentFree::operator()(NativeDocument* doc) const noexcept { xmlFreeDoc(doc); }

void ensure_parser()
{
    // xmlInitParser is not safe to run on two threads at once; later callers wait here.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

NativeDocumentHandle parse_html(std::string_view html)
{
    ensure_parser();
    // An empty view may carry a null pointer; libxml2 gives no document for it either way.
    static const char nothing = '\0';
    const char* data = html.empty() ? &nothing : html.data();
    return NativeDocumentHandle(
        htmlReadMemory(data, static_cast<int>(html.size()), "", "utf-8", markup_parse_options));
}

NativeDocumentHandle new_html_document()
{
    ensure_parser();
    return NativeDocumentHandle(htmlNewDoc(nullptr, nullptr));
}

std::string serialise(xmlDoc* doc)
{
    xmlChar* buffer = nullptr;
    int size = 0;
    htmlDocDumpMemory(doc, &buffer, &size);
    if (!buffer)
        return {};
    std::unique_ptr<xmlChar, XmlFree> owned(buffer);
    return std::string(chars(buffer), static_cast<size_t>(size));
}

xmlNode* first_element_named(xmlNode* from, std::string_view name)
{
    for (xmlNode* node = from; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && node->name && chars(node->name) == name)
            return node;
        if (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE
            || node->type == XML_HTML_DOCUMENT_NODE) {
            if (xmlNode* found = first_element_named(node->children, name))
                return found;
        }
    }
    return nullptr;
}

bool is_content_node(const xmlNode* node) noexcept
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
        return true;
    default:
        return false;
    }
}

std::optional<std::string> take_string(xmlChar* text)
{
    if (!text)
        return std::nullopt;
    std::unique_ptr<xmlChar, XmlFree> owned(text);
    return std::string(chars(text));
}

namespace {

void ignore_xpath_error(void*, xmlError*) {}

struct XPathContextFree {
    void operator()(xmlXPathContext* context) const noexcept { xmlXPathFreeContext(context); }
};

struct XPathObjectFree {
    void operator()(xmlXPathObject* object) const noexcept { xmlXPathFreeObject(object); }
};

} // namespace

std::vector<xmlNode*> evaluate_xpath(xmlDoc* doc, const std::string& expression,
                                     const std::vector<std::pair<const char*, std::string>>& variables)
{
    std::unique_ptr<xmlXPathContext, XPathContextFree> context(xmlXPathNewContext(doc));
    if (!context)
        return {};
    context->error = ignore_xpath_error;
    for (const auto& [name, value] : variables)
        xmlXPathRegisterVariable(context.get(), reinterpret_cast<const xmlChar*>(name),
                                 xmlXPathNewString(xml(value)));

    std::unique_ptr<xmlXPathObject, XPathObjectFree> result(xmlXPathEval(xml(expression), context.get()));
    std::vector<xmlNode*> nodes;
    if (!result || !result->nodesetval)
        return nodes;
    nodes.reserve(static_cast<size_t>(result->nodesetval->nodeNr));
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
        xmlNode* node = result->nodesetval->nodeTab[i];
        // Namespace entries are copies that die with the result, not nodes of the tree.
        if (node && node->type != XML_NAMESPACE_DECL)
            nodes.push_back(node);
    }
    return nodes;
}

} // namespace detail

} // namespace Harrowick
