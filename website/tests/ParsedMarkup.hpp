#pragma once
// A markup text parsed by libxml2's HTML parser, as the component framework parses it,
// with the parser's complaints kept and XPath queries over the result.

#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VeltWebsiteTests {

struct ParserComplaint {
    int code;
    std::string message;
    std::string subject; // the tag an unknown-tag complaint names
};

class ParsedMarkup {
public:
    explicit ParsedMarkup(std::string_view markup);

    const std::vector<ParserComplaint>& complaints() const { return complaints_; }

    // The XPath expression's value as a boolean (a node set is true when not empty).
    bool holds(const std::string& xpath) const;

    // Each selected node as text: an attribute's value, or an element's text with its
    // white space collapsed.
    std::vector<std::string> texts(const std::string& xpath) const;

    // Each selected node's name, in document order.
    std::vector<std::string> names(const std::string& xpath) const;

private:
    struct DocumentFree {
        void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    };
    struct ContextFree {
        void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
    };
    struct ObjectFree {
        void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
    };
    using Result = std::unique_ptr<xmlXPathObject, ObjectFree>;

    Result evaluate(const std::string& xpath) const;

    std::vector<ParserComplaint> complaints_;
    std::unique_ptr<xmlDoc, DocumentFree> document_;
    std::unique_ptr<xmlXPathContext, ContextFree> context_;
};

} // namespace VeltWebsiteTests
