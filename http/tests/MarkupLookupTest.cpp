// The lookups by id, tag name and class name against the XPath expressions they stand
// for, on random trees with namespaces, blanks and values of several text nodes.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include "Markup/detail/ElementLookups.hpp"
#include "Markup/detail/Libxml.hpp"

namespace detail = Harrowick::detail;

namespace {

// These serve as both attribute values and lookup keys: blanks at either end, a tab, runs of
// spaces, the empty string, a non-ASCII letter and a colon.
const std::vector<std::string> values{"a", "b", "a b", " a", "a\tb", "", "  ", "ab", "b  a ", "\u00e9", "x:p"};
// fill makes "x:p" a p in the x namespace, whose name() is still "x:p", like the plain "y:p".
const std::vector<std::string> names{"p", "div", "P", "q", "x:p", "y:p"};

class RandomDocument {
public:
    // The same seed builds the same tree, and the document is freed with this object, so the
    // pointer make returns must not outlive it.
    explicit RandomDocument(unsigned seed) : random_(seed), doc_(htmlNewDocNoDtD(nullptr, nullptr)) {}
    ~RandomDocument() { xmlFreeDoc(doc_); }

    xmlDoc* make()
    {
        xmlNode* root = xmlNewDocNode(doc_, nullptr, BAD_CAST "html", nullptr);
        xmlDocSetRootElement(doc_, root);
        namespace_ = xmlNewNs(root, BAD_CAST "urn:x", BAD_CAST "x");
        fill(root, 0);
        return doc_;
    }

private:
    // n must be at least 1, or n - 1 wraps around.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    const xmlChar* one_of(const std::vector<std::string>& items)
    {
        return BAD_CAST items[pick(items.size())].c_str();
    }

    void add_attribute(xmlNode* element, const char* name)
    {
        switch (pick(5)) {
        case 0:
            return;
        case 1:
            // A namespaced id or class is not matched by @id or @class in the expressions, so the
            // lookups must skip it as well.
            xmlNewNsProp(element, namespace_, BAD_CAST name, one_of(values));
            return;
        case 2: {
            // A value of two text nodes.
            xmlAttr* attribute = xmlNewProp(element, BAD_CAST name, one_of(values));
            xmlNode* more = xmlNewDocText(doc_, one_of(values));
            // The second text node is linked by hand, setting parent, prev, next and last. XPath
            // then reads both texts joined, and a lookup that read only the first child would
            // disagree.
            more->parent = reinterpret_cast<xmlNode*>(attribute);
            attribute->children->next = more;
            more->prev = attribute->children;
            attribute->last = more;
            return;
        }
        default:
            xmlNewProp(element, BAD_CAST name, one_of(values));
        }
    }

    void fill(xmlNode* parent, int depth)
    {
        for (size_t n = pick(4); n > 0 && depth < 4; --n) {
            const std::string name = reinterpret_cast<const char*>(one_of(names));
            // "x:p" is p in a namespace with the prefix x; "y:p" a name with a colon in it.
            xmlNode* element = xmlNewDocNode(doc_, nullptr, BAD_CAST(name == "x:p" ? "p" : name.c_str()), nullptr);
            if (name == "x:p")
                xmlSetNs(element, namespace_);
            add_attribute(element, "id");
            add_attribute(element, "class");
            xmlAddChild(parent, element);
            fill(element, depth + 1);
        }
    }

    std::mt19937 random_;
    xmlDoc* doc_;
    xmlNs* namespace_ = nullptr;
};

// The value is bound as a variable rather than spliced into the expression, so keys with quotes or
// spaces need no escaping.
std::vector<xmlNode*> by_xpath(xmlDoc* doc, const std::string& expression, const char* variable,
                               const std::string& value)
{
    auto context = detail::new_xpath_context(doc);
    return detail::evaluate_xpath(*context, expression, {{variable, value}});
}

} // namespace

TEST(MarkupLookup, WalksFindWhatTheirExpressionsSelect)
{
    std::vector<std::string> lookups = values;
    lookups.insert(lookups.end(), names.begin(), names.end());
    // XPath gets c_value, which is cut at the NUL, so the lookups are expected to act on "a"
    // alone.
    lookups.push_back(std::string("a\0b", 3));
    for (unsigned seed = 0; seed < 300; ++seed) {
        RandomDocument random(seed);
        xmlDoc* doc = random.make();
        for (const auto& value : lookups) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", value '" << value << "'");
            const std::string c_value = value.c_str();
            const auto ids = by_xpath(doc, "//*[@id=$id]", "id", c_value);
            EXPECT_EQ(detail::element_with_id(doc, value), ids.empty() ? nullptr : ids.front());
            EXPECT_EQ(detail::elements_named(doc, value), by_xpath(doc, "//*[name()=$tag]", "tag", c_value));
            // normalize-space collapses tabs and runs of blanks, and both sides are padded with
            // spaces, so whole tokens match. Class " a\tb" becomes " a b ", which holds " b " and
            // also " a b ". An empty key asks for two spaces in a row and matches nothing.
            EXPECT_EQ(detail::elements_with_class(doc, value),
                      by_xpath(doc, "//*[contains(concat(' ', normalize-space(@class), ' '), concat(' ', $class, ' '))]",
                               "class", c_value));
        }
    }
}
