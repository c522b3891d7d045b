/*
 * Wraps libxml2 for the markup classes, and every document made here first passes through the
 * one-time parser start-up. Serialisation tries the hand-written writer first and falls back to
 * libxml2's dump, of a repaired copy when one is given, only when that writer gives nothing. XPath
 * evaluation resets the shared context to its starting state and binds variables through a scoped
 * guard that unbinds them when the evaluation ends. It returns only nodes of the tree. Strings
 * that libxml2 allocates are copied into std::string and then freed through XmlFree.
 */
#include "Libxml.hpp"

#include <mutex>

#include <libxml/HTMLtree.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "HtmlWriter.hpp"
#include "Utf8Repair.hpp"

namespace Harrowick {

namespace detail {

void NativeDocumentFree::operator()(NativeDocument* doc) const noexcept { xmlFreeDoc(doc); }

void XPathContextFree::operator()(xmlXPathContext* context) const noexcept { xmlXPathFreeContext(context); }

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
    // The base URL is empty and the encoding is passed as UTF-8; the size is narrowed to libxml2's
    // int.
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
    if (auto html = write_html(doc))
        return std::move(*html);
    // When repaired_copy gives no document, the original document is dumped as it is.
    auto repaired = repaired_copy(doc);
    xmlChar* buffer = nullptr;
    int size = 0;
    htmlDocDumpMemory(repaired ? repaired.get() : doc, &buffer, &size);
    if (!buffer)
        return {};
    // Frees the libxml2 buffer when the function returns, after the string has copied `size` bytes
    // from it.
    std::unique_ptr<xmlChar, XmlFree> owned(buffer);
    return std::string(chars(buffer), static_cast<size_t>(size));
}

void ensure_id_table(xmlDoc* doc)
{
    if (doc && !doc->ids)
        doc->ids = xmlHashCreateDict(4, doc->dict);
}

xmlNode* first_element_named(xmlNode* from, std::string_view name)
{
    // Depth first: each node is tested before its children, and the loop also follows the siblings
    // after `from`. Only elements and document nodes are descended into, so entity references and
    // attributes are never searched.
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

// Installed as the context's error handler so that a failing evaluation prints nothing.
void ignore_xpath_error(void*, xmlError*) {}

struct XPathObjectFree {
    void operator()(xmlXPathObject* object) const noexcept { xmlXPathFreeObject(object); }
};

// Unbinds the variables of one evaluation however it ends.
class BoundVariables {
public:
    BoundVariables(xmlXPathContext& context, std::initializer_list<XPathVariable> variables)
        : context_(context), variables_(variables)
    {
        for (const auto& variable : variables_)
            xmlXPathRegisterVariable(&context_, BAD_CAST variable.name, xmlXPathNewString(xml(variable.value)));
    }
    ~BoundVariables()
    {
        for (const auto& variable : variables_)
            xmlXPathRegisterVariable(&context_, BAD_CAST variable.name, nullptr);
    }
    BoundVariables(const BoundVariables&) = delete;
    BoundVariables& operator=(const BoundVariables&) = delete;

private:
    xmlXPathContext& context_;
    // Refers to the caller's list, which lasts for the whole evaluate_xpath call that holds this
    // guard.
    std::initializer_list<XPathVariable> variables_;
};

} // namespace

XPathContextHandle new_xpath_context(xmlDoc* doc)
{
    XPathContextHandle context(xmlXPathNewContext(doc));
    if (context)
        context->error = ignore_xpath_error;
    return context;
}

std::vector<xmlNode*> evaluate_xpath(xmlXPathContext& context, const std::string& expression,
                                     std::initializer_list<XPathVariable> variables)
{
    // What xmlXPathNewContext starts from; evaluations may leave other values behind.
    context.node = nullptr;
    context.contextSize = -1;
    context.proximityPosition = -1;
    context.opCount = 0;
    context.depth = 0;
    // Declared outside the block so that the result outlives the guard that unbinds the variables.
    std::unique_ptr<xmlXPathObject, XPathObjectFree> result;
    {
        BoundVariables bound(context, variables);
        result.reset(xmlXPathEval(xml(expression), &context));
    }
    std::vector<xmlNode*> nodes;
    // Number, string and boolean results carry no node-set and give an empty vector, as does an
    // expression that fails.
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
