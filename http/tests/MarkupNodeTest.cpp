/*
 * Checks single-node behaviour: how a class attribute splits into entries and when it is
 * rewritten, reading and writing inner and outer markup, and replacing nodes with nodes from other
 * documents. It also covers text setters that escape rather than parse, navigation that skips
 * non-elements, attribute edits, and appending that copies from other documents. Each case parses
 * its own document through the support header's parse, so no case sees another's edits.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.hpp"
#include "MarkupTestSupport.hpp"

using namespace Harrowick;
using namespace MarkupTests;

namespace {

// Builds a fresh p with id e and sets its class attribute from the argument, where nullopt leaves
// the attribute absent.
std::shared_ptr<MarkupNode> element_with_class(std::optional<std::string> class_attribute)
{
    auto doc = parse("<p id='e'>x</p>");
    auto element = doc->get_element_by_id("e");
    element->set_class_string(class_attribute);
    return element;
}

} // namespace

TEST(MarkupNode, ClassListsKeepEmptyEntriesAndRewriteOnlyOnChange)
{
    using Entries = std::vector<std::string>;
    struct Case {
        std::optional<std::string> before;
        std::function<void(MarkupNode&)> edit;
        std::optional<std::string> after;
        Entries classes;
    };
    auto none = [](MarkupNode&) {};
    auto add = [](std::string name) { return [name](MarkupNode& node) { node.add_class(name); }; };
    auto remove = [](std::string name) { return [name](MarkupNode& node) { node.remove_class(name); }; };
    auto toggle = [](std::string name) { return [name](MarkupNode& node) { node.toggle_class(name); }; };
    auto twice = [](std::function<void(MarkupNode&)> edit) { return [edit](MarkupNode& node) { edit(node); edit(node); }; };
    // The table expects an all-blank string to have no entries; otherwise each whitespace
    // character splits, so "a  b" keeps an empty entry between a and b. An add or remove that
    // changes nothing leaves the string as written. An add appends with one space, and replaces a
    // blank string. A remove rejoins the rest with single spaces, so "a  b" minus a gives " b".
    // Removing the last class drops the attribute, unlike set_classes({}), which leaves it empty.
    const Case cases[] = {
        {std::nullopt, none, std::nullopt, {}},
        {" \t\n ", none, " \t\n ", {}},
        {"a  b", none, "a  b", {"a", "", "b"}},
        {"a\tb\nc\rd", none, "a\tb\nc\rd", {"a", "b", "c", "d"}},
        {" a ", none, " a ", {"", "a", ""}},
        {"a  b", add("a"), "a  b", {"a", "", "b"}},
        {"a  b", add("c"), "a  b c", {"a", "", "b", "c"}},
        {std::nullopt, add("x"), "x", {"x"}},
        {"   ", add("x"), "x", {"x"}},
        {"a  b", remove("c"), "a  b", {"a", "", "b"}},
        {"a  b", remove("a"), " b", {"", "b"}},
        {"a b a", remove("a"), "b", {"b"}},
        {"only", remove("only"), std::nullopt, {}},
        {"a", toggle("b"), "a b", {"a", "b"}},
        {"a", twice(toggle("b")), "a", {"a"}},
        {"a b", [](MarkupNode& node) { node.set_classes({}); }, "", {}},
        {"a", [](MarkupNode& node) { node.set_classes({"x", "y"}); }, "x y", {"x", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "class=\"" << c.before.value_or("(none)") << "\" -> \""
                                        << c.after.value_or("(none)") << "\"");
        auto element = element_with_class(c.before);
        c.edit(*element);
        EXPECT_EQ(element->get_class_string(), c.after);
        EXPECT_EQ(element->get_classes(), c.classes);
    }

    auto spaced = element_with_class("a  b");
    // The empty entry from the double space counts as a class, and matching is case-sensitive.
    EXPECT_TRUE(spaced->has_class(""));
    EXPECT_TRUE(spaced->has_class("b"));
    EXPECT_FALSE(spaced->has_class("A"));
}

TEST(MarkupNode, InnerMarkupIsTheChildrenWithoutWrapperOrDocumentType)
{
    struct Case {
        const char* body;
        const char* inner;
    };
    // Inner markup is the children alone, comments and text included, and an empty element gives
    // the empty string.
    const Case cases[] = {
        {"<div id='n'><p>one</p><p>two</p></div>", "<p>one</p><p>two</p>"},
        {"<div id='n'>text <b>bold</b> <!--note--></div>", "text <b>bold</b> <!--note-->"},
        {"<div id='n'><div>inner div</div></div>", "<div>inner div</div>"},
        {"<div id='n'></div>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(compact(parse(c.body)->get_element_by_id("n")->get_inner_html()), c.inner);
    }

    auto doc = parse("<div id='n'><p>one</p><p>two</p></div>");
    auto outer = doc->get_element_by_id("n")->get_outer_html();
    // Outer markup starts with a document type, so the comparison begins after its closing '>'.
    EXPECT_EQ(outer.rfind("<!DOCTYPE", 0), 0u) << outer;
    EXPECT_EQ(compact(outer.substr(outer.find('>') + 1)), R"(<div id="n"><p>one</p><p>two</p></div>)");
}

TEST(MarkupNode, WritingInnerAndOuterMarkupReplacesChildrenOrTheNode)
{
    struct Case {
        const char* name;
        std::function<void(MarkupNode&)> edit;
        const char* body;
    };
    // The target sits between two siblings, so each case also checks that they stay in place and
    // keep their order.
    const char* const markup = "<div id='row'><span id='first'>1</span><span id='n'>2</span><span id='last'>3</span></div>";
    // nullopt acts as the empty string for inner markup and removes the node for outer markup, as
    // does replacing it with an empty list.
    const Case cases[] = {
        {"inner: two paragraphs", [](MarkupNode& n) { n.set_inner_html("<p>a</p><p>b</p>"); },
         R"(<span id="n"><p>a</p><p>b</p></span>)"},
        {"inner: empty", [](MarkupNode& n) { n.set_inner_html(""); }, R"(<span id="n"></span>)"},
        {"inner: nothing", [](MarkupNode& n) { n.set_inner_html(std::nullopt); }, R"(<span id="n"></span>)"},
        {"inner: text and entities", [](MarkupNode& n) { n.set_inner_html("a &amp; <i>b</i>"); },
         R"(<span id="n">a &amp; <i>b</i></span>)"},
        {"outer: two elements", [](MarkupNode& n) { n.set_outer_html("<b>x</b><i>y</i>"); },
         "<b>x</b><i>y</i>"},
        {"outer: text", [](MarkupNode& n) { n.set_outer_html("plain"); }, "plain"},
        {"outer: empty", [](MarkupNode& n) { n.set_outer_html(""); }, ""},
        {"outer: nothing", [](MarkupNode& n) { n.set_outer_html(std::nullopt); }, ""},
        {"replace: none", [](MarkupNode& n) { n.replace_with_nodes(std::make_shared<MarkupNodeList>(n.get_doc())); },
         ""},
        {"replace: from another document",
         [](MarkupNode& n) { n.replace_with_nodes(parse("<b>x</b><i>y</i>")->select("//b | //i")); },
         "<b>x</b><i>y</i>"},
        {"replace: one", [](MarkupNode& n) { n.replace_with_node(parse("<em>e</em>")->select_one("//em")); },
         "<em>e</em>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = parse(markup);
        c.edit(*doc->get_element_by_id("n"));
        EXPECT_EQ(compact(doc->get_element_by_id("row")->get_inner_html()),
                  std::string(R"(<span id="first">1</span>)") + c.body + R"(<span id="last">3</span>)");
    }
}

TEST(MarkupNode, ReplacingTextWithTextKeepsTheReplacement)
{
    auto doc = parse("<p id='p'>old</p>");
    // Replaces the p's only text node with a text node from another document, then checks that the
    // p's text is the new one.
    doc->select_one("//p/text()")->replace_with_node(parse("<b>new</b>")->select_one("//b/text()"));
    EXPECT_EQ(doc->get_element_by_id("p")->get_text_content(), "new");

    // Outer markup set on a text node puts plain text in its place.
    doc->select_one("//p/text()")->set_outer_html("newer");
    EXPECT_EQ(doc->get_element_by_id("p")->get_text_content(), "newer");
}

TEST(MarkupNode, TextSettersNeverReadMarkupOrEntities)
{
    // The text holds an ampersand, tags and a ready-made entity. After a round trip through
    // to_html and parse, it must come back as these exact characters with no b element, and the
    // old i element must be gone.
    const std::string text = "Tom & Jerry <b>bold</b> &amp;";
    struct Case {
        const char* name;
        std::function<void(MarkupDocument&)> set;
    };
    const Case cases[] = {
        {"set_text_content", [&](MarkupDocument& d) { d.get_element_by_id("t")->set_text_content(text); }},
        {"set_element_text", [&](MarkupDocument& d) { d.set_element_text("t", text); }},
        {"set_text_all", [&](MarkupDocument& d) { d.select("//*[@id='t']")->set_text_all(text); }},
        {"append_text", [&](MarkupDocument& d) { d.get_element_by_id("t")->clear_children(); d.get_element_by_id("t")->append_text(text); }},
        {"append_child_with_text",
         [&](MarkupDocument& d) {
             d.get_element_by_id("t")->clear_children();
             d.get_element_by_id("t")->append_child_with_text("span", text);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = parse("<div id='t'><i>old</i></div>");
        c.set(*doc);
        auto reparsed = parse(doc->to_html());
        EXPECT_EQ(reparsed->get_element_by_id("t")->get_text_content(), text);
        EXPECT_EQ(reparsed->select("//b")->get_length(), 0u);
        EXPECT_EQ(reparsed->select("//i")->get_length(), 0u);
    }

    auto doc = parse("<div id='t'>x</div>");
    auto element = doc->get_element_by_id("t");
    // nullopt clears the text; append_text then adds to the end each time, giving "ab".
    element->set_text_content(std::nullopt);
    EXPECT_EQ(element->get_text_content(), "");
    element->append_text("a");
    element->append_text("b");
    EXPECT_EQ(element->get_text_content(), "ab");
    // Setting the text of the id attribute node changes the id, and lookup by the new id finds the
    // same native element.
    doc->select_one("//@id")->set_text_content("a & b");
    EXPECT_EQ(element->get_id(), "a & b");
    EXPECT_EQ(doc->get_element_by_id("a & b")->get_native(), element->get_native());
}

TEST(MarkupNode, NavigationFindsElementsOnly)
{
    // The div mixes text, a comment and two p elements; children and the sibling and child walks
    // see only the p elements.
    auto doc = parse("<html><body><div id='d'>text<!--c--><p id='p1'>1</p>more<p id='p2'>2</p></div></body></html>");
    auto div = doc->get_element_by_id("d");
    // The root element has no parent, so the document node is never returned as one.
    EXPECT_EQ(doc->get_root()->get_parent(), nullptr);
    EXPECT_EQ(div->get_parent()->get_native(), doc->get_body()->get_native());
    EXPECT_EQ(tags(div->get_children()), (std::vector<std::string>{"p", "p"}));
    EXPECT_EQ(div->get_first_element_child()->get_id(), "p1");
    EXPECT_EQ(div->get_last_element_child()->get_id(), "p2");
    EXPECT_EQ(div->get_first_element_child()->get_next_element_sibling()->get_id(), "p2");
    EXPECT_EQ(div->get_last_element_child()->get_previous_element_sibling()->get_id(), "p1");
    EXPECT_EQ(div->get_last_element_child()->get_next_element_sibling(), nullptr);
    EXPECT_EQ(div->get_first_element_child()->get_first_element_child(), nullptr);
    // Text content joins the text of all descendants in order and leaves out the comment.
    EXPECT_EQ(div->get_text_content(), "text1more2");
    EXPECT_EQ(doc->create_element("empty")->get_text_content(), "");
    // A comment node reports "comment" as its tag name.
    EXPECT_EQ(doc->select_one("//comment()")->get_tag_name(), "comment");
}

TEST(MarkupNode, AttributesAreSetReadAndRemoved)
{
    auto doc = parse("<a id='link' href='/a?x=1&amp;y=2'>a</a>");
    auto link = doc->get_element_by_id("link");
    // Reading decodes the entity in the stored value.
    EXPECT_EQ(link->get_attribute("href"), "/a?x=1&y=2");
    link->set_attribute("title", "say \"hi\" & <go>");
    // Quotes, ampersand and angle brackets survive serialising and parsing again.
    EXPECT_EQ(parse(doc->to_html())->get_element_by_id("link")->get_attribute("title"), "say \"hi\" & <go>");
    link->remove_attribute("href");
    link->remove_attribute("absent");
    EXPECT_EQ(link->get_attribute("href"), std::nullopt);
    // Clearing the id removes the attribute, and the element drops out of id lookup; a new id
    // makes it findable again.
    link->set_id(std::nullopt);
    EXPECT_EQ(link->get_id(), std::nullopt);
    EXPECT_EQ(doc->get_element_by_id("link"), nullptr);
    link->set_id("again");
    EXPECT_EQ(doc->get_element_by_id("again")->get_native(), link->get_native());
}

TEST(MarkupNode, AppendingCopiesAndLeavesTheSourceAlone)
{
    auto doc = parse("<div id='target'></div>");
    auto source = parse("<ul id='src'><li>1</li><li>2</li></ul>");
    auto target = doc->get_element_by_id("target");

    // The returned wrapper points at the inserted child, as the native comparison further down
    // confirms.
    auto child = target->append_child_element("section");
    child->set_attribute("id", "s");
    target->append_child_with_text("h1", "Title");
    // Nodes from the source document are copied in, leaving the source body as it was.
    target->append_node(source->get_element_by_id("src"));
    target->append_nodes(source->select("//li"));
    // The target's own children are appended once each, so the content appears twice; the list of
    // children is therefore fixed before appending starts.
    target->append_nodes(target->get_children());

    const std::string once = R"(<section id="s"></section><h1>Title</h1><ul id="src"><li>1</li><li>2</li></ul><li>1</li><li>2</li>)";
    EXPECT_EQ(compact(target->get_inner_html()), once + once);
    EXPECT_EQ(compact(source->get_body()->get_inner_html()), R"(<ul id="src"><li>1</li><li>2</li></ul>)");
    EXPECT_EQ(doc->get_element_by_id("s")->get_native(), child->get_native());

    // An attribute appended to an element sets it, leaving the attribute it replaces valid.
    auto old_id = doc->select_one("//section/@id");
    doc->get_element_by_id("s")->append_node(parse("<p id='t'></p>")->select_one("//@id"));
    EXPECT_EQ(doc->select_one("//section")->get_id(), "t");
    EXPECT_EQ(old_id->get_text_content(), "s");
}
