// The hand-written serialisation against libxml2's own, on random trees built with
// libxml2's tree functions (shapes no parser would leave included) and on parsed pages.

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include "Markup/detail/HtmlWriter.hpp"
#include "MarkupTestSupport.hpp"

using Harrowick::detail::write_html;

namespace {

// Lets unique_ptr release libxml2 documents with xmlFreeDoc when a Doc goes out of scope.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// libxml2's own HTML serialisation of the document, used as the expected output for write_html.
// The buffer from htmlDocDumpMemory is copied with its given size, then released with xmlFree.
std::string dumped(xmlDoc* doc)
{
    xmlChar* bytes = nullptr;
    int size = 0;
    htmlDocDumpMemory(doc, &bytes, &size);
    std::string html(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    xmlFree(bytes);
    return html;
}

// Views the string's bytes as xmlChar for libxml2 calls. The pointer stays valid only while the
// string lives; for a temporary such as x(some_text()), that lasts to the end of the enclosing
// call.
const xmlChar* x(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// Random documents out of the pieces that the serialiser treats each in its own way.
class RandomTree {
public:
    // The fixed seed builds the same sequence of trees on every run, so a failing tree index can
    // be reproduced.
    explicit RandomTree(unsigned seed) : random_(seed) {}

    Doc make()
    {
        // The switch then adds no doctype or one of four: html with no ids, HTML 4.0 Transitional
        // with public and system ids, html with system id about:legacy-compat, or upper-case HTML
        // with both quote kinds in its system id.
        Doc doc(htmlNewDocNoDtD(nullptr, nullptr));
        switch (pick(5)) {
        case 0:
            break;
        case 1:
            xmlCreateIntSubset(doc.get(), BAD_CAST "html", nullptr, nullptr);
            break;
        case 2:
            xmlCreateIntSubset(doc.get(), BAD_CAST "html", BAD_CAST "-//W3C//DTD HTML 4.0 Transitional//EN",
                               BAD_CAST "http://www.w3.org/TR/REC-html40/loose.dtd");
            break;
        case 3:
            xmlCreateIntSubset(doc.get(), BAD_CAST "html", nullptr, BAD_CAST "about:legacy-compat");
            break;
        default:
            xmlCreateIntSubset(doc.get(), BAD_CAST "HTML", nullptr, BAD_CAST "it's \"odd\"");
        }
        // One document in ten has no root element, only the doctype chosen above, if any.
        if (pick(10) == 0)
            return doc;
        // Three roots in four are html; the rest take a random tag from the list, which may also
        // be html.
        xmlNode* root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST(pick(4) == 0 ? one_of(tags) : "html"), nullptr);
        xmlDocSetRootElement(doc.get(), root);
        fill(doc.get(), root, 0);
        // One document in five gets a comment after the root, at document level.
        if (pick(5) == 0)
            xmlAddNextSibling(root, xmlNewDocComment(doc.get(), BAD_CAST "after"));
        return doc;
    }

private:
    // Besides ordinary names, the list holds case variants such as "DIV" and "Script", names with
    // non-ASCII letters, and names the HTML vocabulary does not know.
    static inline const std::vector<std::string> tags{
        "html", "head", "body", "title", "meta", "link", "script", "style", "div", "p", "pre", "param", "span",
        "a", "b", "i", "em", "br", "hr", "img", "input", "ul", "li", "ol", "table", "tr", "td", "th", "form",
        "select", "option", "textarea", "section", "header", "nav", "main", "footer", "article", "button",
        "h1", "iframe", "object", "embed", "col", "colgroup", "dd", "dl", "frame", "noscript", "basefont",
        "area", "base", "font", "center", "blockquote", "DIV", "P", "Pre", "BR", "Script", "STYLE", "A",
        "velt-outlet", "custom-element", "x", "d\u00efv", "averyveryverylongname"};
    static inline const std::vector<std::string> attribute_names{
        "id", "class", "href", "src", "action", "name", "title", "checked", "selected", "disabled", "data-x",
        "velt-global", "style", "HREF", "Src", "value", "onclick", "h\u00e9"};
    // Text fragments with characters that need escaping in text or attributes, entity-like forms,
    // comment delimiters, both quote kinds, URL-shaped values, multi-byte UTF-8 and control bytes.
    static inline const std::vector<std::string> pieces{
        "plain", " ", "", "\n", "\t", "\r", "a<b", "a>b", "x & y", "&amp;", "&{x}", "&{x", "<!-- c -->", "<!--",
        "<!-->", "x\"y", "x'y", "\"'", "/path?q=1&r=2#f", "%41", "a b", "\u00e9", "\u20ac", "\U0001F600",
        "\u4e2d", "\u00a0", "\x01", "\x1f", "\x7f", "]]>", "javascript:", "\u00ff", "  /lead"};

    // Uniform in [0, n-1]; pick(4) gives 0 to 3. n must be above zero, since n - 1 would wrap.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    // The pointer refers to an entry of a static vector, so it stays valid for the whole run.
    const char* one_of(const std::vector<std::string>& items) { return items[pick(items.size())].c_str(); }

    // Joins zero to three random pieces; zero pieces gives the empty string.
    std::string some_text()
    {
        std::string text;
        for (size_t n = pick(4); n > 0; --n)
            text += one_of(pieces);
        return text;
    }

    // Adds zero to three attributes, one in four without a value. Names are picked at random, so
    // the same name can appear twice on one element.
    void fill(xmlDoc* doc, xmlNode* element, int depth)
    {
        for (size_t n = pick(4); n > 0; --n) {
            switch (pick(4)) {
            case 0:
                xmlNewProp(element, BAD_CAST one_of(attribute_names), nullptr);
                break;
            default:
                xmlNewProp(element, BAD_CAST one_of(attribute_names), x(some_text()));
            }
        }
        // Elements deeper than 4 get attributes but no children; with the root at depth 0, this
        // bounds the tree to six levels of elements.
        if (depth > 4)
            return;
        for (size_t n = pick(5); n > 0; --n) {
            // Out of 20: 0 to 10 make an element, 11 to 15 text, 16 a comment, 17 a processing
            // instruction, 18 CDATA, and 19 text named xmlStringTextNoenc, the name libxml2 uses
            // for text written without escaping.
            const size_t kind = pick(20);
            xmlNode* child = nullptr;
            if (kind < 11) {
                child = xmlNewDocNode(doc, nullptr, BAD_CAST one_of(tags), nullptr);
                // Only elements go through xmlAddChild; every other kind is linked by hand below.
                xmlAddChild(element, child);
                fill(doc, child, depth + 1);
                continue;
            }
            if (kind < 16)
                child = xmlNewDocText(doc, x(some_text()));
            else if (kind == 16)
                child = xmlNewDocComment(doc, x(some_text()));
            else if (kind == 17)
                child = xmlNewDocPI(doc, BAD_CAST "pi", pick(2) ? x(some_text()) : nullptr);
            else if (kind == 18) {
                const std::string cdata = some_text();
                // The length is passed explicitly, and it is the byte size of the chosen text.
                child = xmlNewCDataBlock(doc, x(cdata), static_cast<int>(cdata.size()));
            } else {
                child = xmlNewDocText(doc, x(some_text()));
                child->name = xmlStringTextNoenc;
            }
            // Linked by hand so that adjacent text stays in separate nodes.
            child->parent = element;
            // Appends the child after the current last child, or makes it the first child when
            // there is none, then updates last. This keeps all four links consistent.
            child->prev = element->last;
            if (element->last)
                element->last->next = child;
            else
                element->children = child;
            element->last = child;
        }
    }

    std::mt19937 random_;
};

} // namespace

TEST(MarkupWriter, WritesRandomTreesAsLibxml2Does)
{
    RandomTree trees(20240611);
    for (int i = 0; i < 3000; ++i) {
        Doc doc = trees.make();
        // For every random tree, write_html must give a value, equal byte for byte to libxml2's
        // dump. The index in each message points to the failing tree.
        const auto written = write_html(doc.get());
        ASSERT_TRUE(written) << "tree " << i;
        ASSERT_EQ(*written, dumped(doc.get())) << "tree " << i;
    }
}

TEST(MarkupWriter, LeavesToLibxml2WhatItCannotWriteTheSame)
{
    struct Case {
        const char* name;
        std::string html;
    };
    // Two documents that write_html declines: one with a meta that declares an encoding, one whose
    // root is given a namespace.
    const Case cases[] = {
        {"declared encoding",
         "<html><head><meta http-equiv='Content-Type' content='text/html; charset=UTF-8'></head><body>"
         "\u00e9</body></html>"},
        {"a namespace", "<p>ns</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = MarkupTests::parse(c.html);
        xmlDoc* native = doc->get_native_doc();
        // The namespace case gets its namespace here, on the parsed root, through xmlNewNs and
        // xmlSetNs.
        if (std::string(c.name) == "a namespace")
            xmlSetNs(xmlDocGetRootElement(native), xmlNewNs(xmlDocGetRootElement(native), BAD_CAST "urn:x", BAD_CAST "x"));
        // An empty optional means write_html declines; to_html must then equal libxml2's dump.
        EXPECT_FALSE(write_html(native));
        EXPECT_EQ(doc->to_html(), dumped(native));
    }
}

TEST(MarkupWriter, WritesBytesThatAreNotUtf8AsTheReplacementCharacter)
{
    auto doc = MarkupTests::parse("<p>a\xC3</p>");
    xmlDoc* native = doc->get_native_doc();
    // Replaces the content of p (html, then body, then p) with text holding a lone 0xC3 lead byte
    // followed by " b".
    xmlNodeSetContent(xmlDocGetRootElement(native)->children->children, BAD_CAST "a\xC3 b");
    // The parsed page comes back with HTML 4.0 Transitional doctype and no head. The lone byte
    // becomes one &#65533;, and the space and b after it stay. write_html and to_html must both
    // give this.
    const std::string sound = "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
                              "\"http://www.w3.org/TR/REC-html40/loose.dtd\">\n"
                              "<html><body><p>a&#65533; b</p></body></html>\n";
    EXPECT_EQ(write_html(native), sound);
    EXPECT_EQ(doc->to_html(), sound);
}

TEST(MarkupWriter, DocumentsLeftToLibxml2AreWrittenWholeToo)
{
    struct Case {
        const char* name;
        std::string html;
        // The text written for "a", a byte that is not UTF-8 and " b".
        std::string written;
    };
    // A declared encoding is written in that encoding; U+FFFD is then three bytes.
    const Case cases[] = {
        {"declared encoding",
         "<html><head><meta http-equiv='Content-Type' content='text/html; charset=UTF-8'></head>"
         "<body><p id='t'>x</p><p>after</p></body></html>",
         "a\uFFFD b"},
        {"a namespace", "<html><body><p id='t'>x</p><p>after</p></body></html>", "a&#65533; b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = MarkupTests::parse(c.html);
        xmlDoc* native = doc->get_native_doc();
        if (std::string(c.name) == "a namespace") {
            xmlNode* root = xmlDocGetRootElement(native);
            xmlSetNs(root, xmlNewNs(root, BAD_CAST "urn:x", BAD_CAST "x"));
        }
        auto p = doc->get_element_by_id("t");
        // Three hostile values: text with a lone lead byte, a title cut to two bytes of a
        // three-byte sequence, and a class holding a quote and attribute-like text.
        p->set_text_content("a\xC3 b");
        p->set_attribute("title", "\xE2\x82");
        p->set_attribute("class", " onmouseover=alert(1) x=\"");
        // Both documents are declined by write_html, so to_html takes libxml2's path; the checks
        // below show that this path also writes the whole page.
        ASSERT_FALSE(write_html(native));

        const std::string html = doc->to_html();
        EXPECT_NE(html.find(">" + c.written + "</p>"), std::string::npos) << html;
        EXPECT_NE(html.find("<p>after</p>"), std::string::npos) << html;
        EXPECT_NE(html.find("</body>"), std::string::npos) << html;
        auto back = MarkupTests::parse(html)->get_element_by_id("t");
        ASSERT_NE(back, nullptr);
        // The cut sequence E2 82 reads back as a single U+FFFD, since it is one maximal subpart.
        EXPECT_EQ(back->get_attribute("title"), "\uFFFD");
        EXPECT_EQ(back->get_attribute("class"), " onmouseover=alert(1) x=\"");
        // No onmouseover attribute appears, so the class value kept its closing quote.
        EXPECT_EQ(back->get_attribute("onmouseover"), std::nullopt);
        // The document itself keeps what it was given.
        EXPECT_EQ(p->get_text_content(), "a\xC3 b");
    }
}
