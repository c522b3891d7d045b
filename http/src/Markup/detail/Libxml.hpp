#pragma once
// The libxml2 calls every markup class shares: start-up, parsing with the documents'
// options, serialisation, owned libxml2 strings and XPath with bound variables.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "Harrowick/Markup/NativeMarkup.hpp"

namespace Harrowick::detail {

// Lenient parsing: repair malformed markup, report nothing, no blank text nodes, no
// network access. Implied elements and the default document type are kept.
inline constexpr int markup_parse_options =
    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOBLANKS | HTML_PARSE_NONET;

// Initialises libxml2 once, before the first document is made on any thread.
void ensure_parser();

// The parsed document, or null when libxml2 gives none (as for the empty text).
NativeDocumentHandle parse_html(std::string_view html);
// An empty HTML document with libxml2's default document type and no root.
NativeDocumentHandle new_html_document();
// libxml2's formatted HTML serialisation (written by hand where that gives the same
// bytes), with U+FFFD for each byte sequence that is not UTF-8; empty when libxml2 gives
// no buffer.
std::string serialise(xmlDoc* doc);

// Gives `doc` a small table of ids unless it has one, ahead of an edit that may register
// an id: for the first id libxml2 makes a table of 256 slots, whose setting up and
// freeing costs more than the rest of a small page's edits. libxml2 grows the table as
// ids are added.
void ensure_id_table(xmlDoc* doc);

// The first element named `name` in document order at or below `from`, or null.
xmlNode* first_element_named(xmlNode* from, std::string_view name);
// Elements, text, CDATA, entity references, processing instructions and comments: the
// kinds of node that can be children of an element.
bool is_content_node(const xmlNode* node) noexcept;

struct XmlFree {
    void operator()(xmlChar* text) const noexcept { xmlFree(text); }
};
// Takes a string that libxml2 allocated; nothing for null.
std::optional<std::string> take_string(xmlChar* text);

inline const xmlChar* xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }
inline const char* chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// A text value bound to an XPath variable for one evaluation.
struct XPathVariable {
    const char* name;
    const std::string& value;
};

// An XPath context over `doc` that prints no errors. A document keeps one for all its
// queries: making a context registers every XPath function anew, which costs more than
// most evaluations.
XPathContextHandle new_xpath_context(xmlDoc* doc);

// Evaluates `expression` with each variable bound for this evaluation only, from the
// state of a new context (no context node), so that nothing of an earlier query shows.
// Nodes of the tree in the order libxml2 gives them; an invalid expression gives none.
std::vector<xmlNode*> evaluate_xpath(xmlXPathContext& context, const std::string& expression,
                                     std::initializer_list<XPathVariable> variables = {});

} // namespace Harrowick::detail
