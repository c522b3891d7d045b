/*
 * Parses a markup string with libxml2's HTML parser, keeps every error the parser reports as a
 * ParserComplaint, and answers XPath queries over the resulting document. The constructor installs
 * a global structured-error handler only for the duration of the parse, then builds one XPath
 * context that every later query reuses. Each query goes through evaluate, which throws on a
 * malformed expression. holds, texts and names then read the result as a boolean, as node text or
 * as node names.
 */
#include "ParsedMarkup.hpp"

#include <stdexcept>

namespace VeltWebsiteTests {

namespace {

// libxml2 changed the constness of the error its handlers receive; take whichever this
// version passes.
template <class Handler> struct ErrorArgument;
// Only this partial specialisation is defined, so the handler's second parameter type is pulled
// from whatever xmlStructuredErrorFunc the headers declare.
template <class Error> struct ErrorArgument<void (*)(void*, Error)> {
    using type = Error;
};

// complaints is the address of the complaints_ vector registered in the constructor. Null message
// or str1 pointers are stored as empty strings.
void collect(void* complaints, ErrorArgument<xmlStructuredErrorFunc>::type error)
{
    static_cast<std::vector<ParserComplaint>*>(complaints)->push_back(
        {error->code, error->message ? error->message : "", error->str1 ? error->str1 : ""});
}

// Drops leading and trailing white space and turns each inner run into one space. For example, "
// a \n b  " becomes "a b".
std::string collapse_space(const std::string& text)
{
    std::string result;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // A gap is only remembered once something has been written, so leading white space
            // never yields a space. Trailing white space is remembered but never flushed.
            space = !result.empty();
            continue;
        }
        if (space)
            result += ' ';
        space = false;
        result += c;
    }
    return result;
}

} // namespace

ParsedMarkup::ParsedMarkup(std::string_view markup)
{
    // The handler is global, so it is set just before parsing and cleared right after. Errors from
    // later libxml2 calls then do not land in this object's vector.
    xmlSetStructuredErrorFunc(&complaints_, &collect);
    document_.reset(htmlReadMemory(markup.data(), static_cast<int>(markup.size()), nullptr, "UTF-8",
                                   HTML_PARSE_NONET));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // Complaints gathered so far are lost with the object when this throws.
    if (!document_)
        throw std::runtime_error("the HTML parser gave no document");
    context_.reset(xmlXPathNewContext(document_.get()));
}

ParsedMarkup::Result ParsedMarkup::evaluate(const std::string& xpath) const
{
    // A null result means the expression could not be evaluated. It is turned into an exception so
    // callers never dereference it.
    Result result(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context_.get()));
    if (!result)
        throw std::invalid_argument("invalid XPath expression: " + xpath);
    return result;
}

bool ParsedMarkup::holds(const std::string& xpath) const
{
    return xmlXPathCastToBoolean(evaluate(xpath).get()) != 0;
}

std::vector<std::string> ParsedMarkup::texts(const std::string& xpath) const
{
    Result result = evaluate(xpath);
    std::vector<std::string> values;
    // Numbers, strings and booleans, as well as a missing node set, give an empty list rather than
    // an error.
    if (result->type != XPATH_NODESET || !result->nodesetval)
        return values;
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
        xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
        std::string text = content ? reinterpret_cast<const char*>(content) : "";
        xmlFree(content);
        // Attribute values are kept exactly. Element content is collapsed so tests can compare it
        // without regard to markup indentation.
        values.push_back(result->nodesetval->nodeTab[i]->type == XML_ATTRIBUTE_NODE ? text : collapse_space(text));
    }
    return values;
}

std::vector<std::string> ParsedMarkup::names(const std::string& xpath) const
{
    Result result = evaluate(xpath);
    std::vector<std::string> values;
    if (result->type != XPATH_NODESET || !result->nodesetval)
        return values;
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
        // Nodes without a name, such as some text nodes, contribute an empty string so the list
        // stays aligned with the node set.
        const xmlChar* name = result->nodesetval->nodeTab[i]->name;
        values.push_back(name ? reinterpret_cast<const char*>(name) : "");
    }
    return values;
}

} // namespace VeltWebsiteTests
