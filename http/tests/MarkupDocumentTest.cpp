/*
 * Tests MarkupDocument, an HTML document over libxml2, through the parse, body_of, tags and
 * expect_markup_error helpers of MarkupTestSupport. They cover lenient parsing, the default page
 * and its title, and lookups by id, class and tag that take values as data rather than as XPath.
 * They also cover selection that yields nothing and writes nothing to stderr for bad expressions,
 * and serialisation compared byte for byte with htmlDocDumpMemory. Finally, they cover copying,
 * importing and adopting nodes together with who frees them, file reading and saving, and a
 * document built on a null native pointer, which must stay usable.
 */
#include <optional>
#include <string>

#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <libxml/HTMLtree.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "LogCapture.hpp"
#include "MarkupTestSupport.hpp"

using namespace Harrowick;
using namespace MarkupTests;

namespace {

// The apostrophe id would end a quoted XPath literal if it were spliced in. The class value has
// leading and trailing spaces and a tab, so "card" must match as a whole token, while "cards" on
// the next element must not match. The nested p counts toward tag totals.
const char* const people = R"(<html><head><title>People</title></head><body>
<p id="it's">apostrophe</p>
<p id="plain" class="  big card	red ">card</p>
<p id="other" class="cards">cards</p>
<div><p id="x">nested</p></div>
</body></html>)";

} // namespace

TEST(MarkupDocument, ParsingIsLenientAndEmptyTextFails)
{
    // Empty text is an error, while text of spaces alone parses into a document with no root
    // (first case below).
    expect_markup_error([] { parse(""); }, MarkupError::Code::PARSE_ERROR, "Failed to parse HTML document");

    struct Case {
        const char* html;
        std::optional<std::string> root;
        bool head;
        std::string body;
    };
    // Fragments are wrapped in an html root without a head, and unclosed p elements are closed
    // where the parser infers them.
    const Case cases[] = {
        {"   ", std::nullopt, false, ""},
        {"<p>one</p>", "html", false, "<p>one</p>"},
        {"<div><p>unclosed<p>second", "html", false, "<div><p>unclosed</p><p>second</p></div>"},
        {"<html><head><title>t</title></head><body><b>x</b></body></html>", "html", true, "<b>x</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto doc = parse(c.html);
        auto root = doc->get_root();
        EXPECT_EQ(root ? std::optional(root->get_tag_name()) : std::nullopt, c.root);
        EXPECT_EQ(doc->get_head() != nullptr, c.head);
        if (c.root)
            EXPECT_EQ(body_of(doc), c.body);
        else
            EXPECT_EQ(doc->get_body(), nullptr);
        // The serialisation parses back to itself.
        EXPECT_EQ(parse(doc->to_html())->to_html(), doc->to_html());
    }
}

TEST(MarkupDocument, TheEmptyPageHasAHeadWithCharsetAndTitleAndAnEmptyBody)
{
    auto html = std::make_shared<MarkupDocument>()->to_html();
    EXPECT_EQ(html.rfind("<!DOCTYPE html", 0), 0u) << html;

    auto doc = parse(html);
    EXPECT_EQ(doc->get_title(), "");
    // The head of the default page holds exactly a meta element and then a title, in that order.
    EXPECT_EQ(tags(doc->get_head()->get_children()), (std::vector<std::string>{"meta", "title"}));
    EXPECT_EQ(doc->select_one("//head/meta")->get_attribute("charset"), "UTF-8");
    EXPECT_EQ(doc->get_body()->get_inner_html(), "");
    EXPECT_EQ(doc->get_body()->get_first_element_child(), nullptr);
}

TEST(MarkupDocument, TitleIsReadWrittenAddedAndRemovedInTheHead)
{
    auto doc = parse("<html><head><meta charset='UTF-8'></head><body></body></html>");
    EXPECT_EQ(doc->get_title(), std::nullopt);
    // Markup characters in a title are stored as text, so they come back unchanged after a
    // serialise-and-parse round trip.
    doc->set_title("Tom & Jerry <b>");
    EXPECT_EQ(parse(doc->to_html())->get_title(), "Tom & Jerry <b>");
    doc->set_title("second");
    // Setting the title again replaces the text of the existing element instead of adding a second
    // one.
    EXPECT_EQ(doc->select("//title")->get_length(), 1u);
    EXPECT_EQ(doc->get_title(), "second");
    // nullopt removes the title element itself, not only its text.
    doc->set_title(std::nullopt);
    EXPECT_EQ(doc->select("//title")->get_length(), 0u);
    EXPECT_EQ(doc->get_title(), std::nullopt);

    // Parsed from a fragment, this document has no head, so set_title has nowhere to put a title
    // and does nothing.
    auto headless = parse("<p>no head</p>");
    headless->set_title("ignored");
    EXPECT_EQ(headless->get_title(), std::nullopt);
    EXPECT_EQ(headless->select("//title")->get_length(), 0u);
}

TEST(MarkupDocument, LookupsBindTheirValuesAndNeverReadThemAsExpressions)
{
    auto doc = parse(people);
    EXPECT_EQ(doc->get_element_by_id("it's")->get_text_content(), "apostrophe");
    EXPECT_EQ(doc->get_element_by_id("x")->get_text_content(), "nested");
    // An id crafted as an XPath condition matches nothing, showing the value is bound rather than
    // read as an expression.
    EXPECT_EQ(doc->get_element_by_id("x' or '1'='1"), nullptr);
    EXPECT_EQ(doc->get_element_by_id("missing"), nullptr);

    auto cards = doc->get_elements_by_class_name("card");
    // Only "plain" carries the token "card"; the element with class "cards" is left out.
    ASSERT_EQ(cards->get_length(), 1u);
    EXPECT_EQ(cards->get_first()->get_id(), "plain");
    EXPECT_EQ(doc->get_elements_by_class_name("card' or '1'='1")->get_length(), 0u);

    // Counts all four p elements, including the one inside the div.
    EXPECT_EQ(doc->get_elements_by_tag_name("p")->get_length(), 4u);
    EXPECT_EQ(doc->get_elements_by_tag_name("div")->get_length(), 1u);
    for (const char* not_a_name : {"*", "p | //div", "text()", ""}) {
        SCOPED_TRACE(not_a_name);
        // A new capture per iteration, so each refused name must log exactly one assertion line
        // and return an empty list.
        QuorvaleTests::LogCapture log(log_domain);
        EXPECT_EQ(doc->get_elements_by_tag_name(not_a_name)->get_length(), 0u);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Harrowick::MarkupDocument::get_elements_by_tag_name: "
                                                       "assertion 'tag_name is a name' failed"}));
    }
}

TEST(MarkupDocument, SelectionGivesNodesOfEveryKindAndNothingForInvalidExpressions)
{
    auto doc = parse(people);
    // Results come in document order, so the div precedes its nested p even though the union names
    // p first.
    EXPECT_EQ(tags(doc->select("//div/p | //div")), (std::vector<std::string>{"div", "p"}));
    // Attribute nodes are returned too, with their raw value, whitespace and tab included.
    EXPECT_EQ(doc->select_one("//p/@class")->get_text_content(), "  big card\tred ");
    EXPECT_EQ(doc->select_one("//div/p/text()")->get_text_content(), "nested");
    EXPECT_EQ(doc->select_one("//nothing"), nullptr);
    // Namespace entries belong to the evaluation, not to the tree.
    EXPECT_EQ(doc->select("//namespace::*")->get_length(), 0u);

    // A syntax error, an undefined variable and an undeclared prefix each give an empty set. The
    // empty captured stderr shows that libxml2's error messages are kept from the console.
    testing::internal::CaptureStderr();
    EXPECT_EQ(doc->select("//*[")->get_length(), 0u);
    EXPECT_EQ(doc->select("//*[@id=$undefined]")->get_length(), 0u);
    EXPECT_EQ(doc->select("//undeclared:p")->get_length(), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(MarkupDocument, SerialisesAsLibxml2DumpsHtml)
{
    // Characters of every UTF-8 length at every offset of the 4000-byte blocks that the
    // output is written in, and the encodings a page may declare.
    std::string long_text;
    // Repeats the mixed text until it passes 9000 bytes, which spans more than two 4000-byte
    // blocks. The cases below then prefix zero to three extra bytes to shift every character's
    // position against the block edges.
    while (long_text.size() < 9000)
        long_text += "a\u00e9\u20ac\U0001F600 &amp; <b>\u4e2d</b>";
    const std::string cases[] = {
        "   ",
        "<p>plain</p>",
        "<html><head><title>Caf\u00e9</title><style>p > b { }</style></head><body><p title='\u00e9\"'>x</p>"
        "<script>if (a < b && c) {}</script><!-- \u00e9 --><br><input checked></body></html>",
        "<html><head><meta http-equiv='Content-Type' content='text/html; charset=UTF-8'></head>"
        "<body>\u00e9</body></html>",
        "<html><head><meta http-equiv='Content-Type' content='text/html; charset=ISO-8859-1'></head>"
        "<body>\u00e9</body></html>",
        "<div>" + long_text + "</div>",
        "<div>x" + long_text + "</div>",
        "<div>xy" + long_text + "</div>",
        "<div>xyz" + long_text + "</div>",
    };
    for (const auto& html : cases) {
        SCOPED_TRACE(html.substr(0, 80));
        auto doc = parse(html);
        xmlChar* dumped = nullptr;
        int size = 0;
        // The expected bytes come from libxml2 dumping the same native document. The buffer is
        // copied into a string and released with xmlFree before the comparison.
        htmlDocDumpMemory(doc->get_native_doc(), &dumped, &size);
        const std::string expected(reinterpret_cast<const char*>(dumped), static_cast<size_t>(size));
        xmlFree(dumped);
        EXPECT_EQ(doc->to_html(), expected);
    }
}

TEST(MarkupDocument, EachQueryStartsAfreshOnTheCurrentTree)
{
    // Relative expressions and context-dependent functions answer on a document that has
    // been queried before as on one that has not.
    const char* const expressions[] = {"p", "self::node()", "//p[position()=last()]", "//div/p/.."};
    // Each reference count comes from a newly parsed document that no query has touched.
    std::vector<uint32_t> fresh;
    for (const char* expression : expressions)
        fresh.push_back(parse(people)->select(expression)->get_length());

    auto doc = parse(people);
    testing::internal::CaptureStderr();
    // Runs every kind of lookup once, including a failing select, before the comparisons below.
    doc->get_element_by_id("x");
    doc->get_elements_by_class_name("card");
    doc->get_elements_by_tag_name("p");
    doc->select("//*[");
    // The values a lookup binds are gone once it has answered.
    for (const char* bound : {"//*[@id=$id]", "//*[name()=$tag]", "//*[contains(@class, $class)]"}) {
        SCOPED_TRACE(bound);
        EXPECT_EQ(doc->select(bound)->get_length(), 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (size_t i = 0; i < std::size(expressions); ++i) {
        SCOPED_TRACE(expressions[i]);
        // Relative paths, self::node() and position functions give the same counts as on a fresh
        // document, so no context node or position is carried over from earlier queries.
        EXPECT_EQ(doc->select(expressions[i])->get_length(), fresh[i]);
    }

    // Edits between queries are seen by the next one.
    doc->get_element_by_id("x")->remove();
    EXPECT_EQ(doc->get_element_by_id("x"), nullptr);
    doc->get_element_by_id("other")->set_id("x");
    EXPECT_EQ(doc->get_element_by_id("x")->get_text_content(), "cards");
    EXPECT_EQ(doc->get_elements_by_tag_name("p")->get_length(), 3u);

    // Ids set on a document that had none are registered as libxml2 registers them.
    auto plain = parse("<p>a</p><a>b</a>");
    plain->select_one("//p")->set_id("first");
    plain->select_one("//a")->set_attribute("name", "second");
    // XPath id() finds both the id set on p and the name set on a, in document order.
    EXPECT_EQ(tags(plain->select("id('first') | id('second')")), (std::vector<std::string>{"p", "a"}));
}

TEST(MarkupDocument, EditsByIdAnswerWhetherTheElementWasFound)
{
    struct Case {
        const char* name;
        // Each edit takes an element id and returns whether it found the element.
        std::function<bool(MarkupDocument&, const char*)> edit;
        const char* expected;
    };
    // Setting text replaces the child element with plain text, and removing the only class drops
    // the whole class attribute. Set HTML parses its fragment into child nodes.
    const Case cases[] = {
        {"text", [](MarkupDocument& d, const char* id) { return d.set_element_text(id, "new"); },
         R"(<p id="a" class="one">new</p>)"},
        {"attribute", [](MarkupDocument& d, const char* id) { return d.set_element_attribute(id, "title", "t"); },
         R"(<p id="a" class="one" title="t"><b>old</b></p>)"},
        {"add class", [](MarkupDocument& d, const char* id) { return d.add_element_class(id, "two"); },
         R"(<p id="a" class="one two"><b>old</b></p>)"},
        {"remove class", [](MarkupDocument& d, const char* id) { return d.remove_element_class(id, "one"); },
         R"(<p id="a"><b>old</b></p>)"},
        {"html", [](MarkupDocument& d, const char* id) { return d.set_element_html(id, "<i>x</i>y"); },
         R"(<p id="a" class="one"><i>x</i>y</p>)"},
    };
    const char* const markup = R"(<p id="a" class="one"><b>old</b></p>)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = parse(markup);
        EXPECT_TRUE(c.edit(*doc, "a"));
        EXPECT_EQ(body_of(doc), c.expected);
        // A missing id returns false and leaves the result of the first edit untouched.
        EXPECT_FALSE(c.edit(*doc, "missing"));
        EXPECT_EQ(body_of(doc), c.expected);
    }
}

TEST(MarkupDocument, CopiesAndCreatedNodesAreIndependentOfTheTree)
{
    auto doc = parse(people);
    // The copy is deep: attributes added and elements removed in it do not reach the original.
    auto copy = doc->copy();
    copy->get_element_by_id("x")->set_attribute("data-copy", "yes");
    copy->get_element_by_id("plain")->remove();
    EXPECT_EQ(doc->get_element_by_id("x")->get_attribute("data-copy"), std::nullopt);
    EXPECT_NE(doc->get_element_by_id("plain"), nullptr);
    EXPECT_EQ(copy->get_element_by_id("plain"), nullptr);

    // Created nodes stay outside the tree; appending them appends copies.
    auto element = doc->create_element("section");
    // Appending a created node inserts a copy of it, so the created element keeps no parent. The
    // attribute added later does not reach the appended copy.
    element->append_node(doc->create_text_node("a < b"));
    doc->get_body()->append_node(element);
    element->set_attribute("late", "yes");
    auto appended = doc->select_one("//section");
    EXPECT_EQ(element->get_parent(), nullptr);
    EXPECT_EQ(appended->get_text_content(), "a < b");
    EXPECT_EQ(appended->get_attribute("late"), std::nullopt);

    // An imported node belongs to the importing document and is the caller's to free.
    NativeNode* imported = copy->import_node(doc->get_element_by_id("x")->get_native(), true);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(std::make_shared<MarkupNode>(copy, imported)->get_text_content(), "nested");
    NativeNode* shallow = copy->import_node(imported, false);
    EXPECT_EQ(shallow->children, nullptr);
    xmlFreeNode(shallow);
    xmlFreeNode(imported);
}

TEST(MarkupDocument, AdoptedNodesMoveWithTheirIdsAndLeaveNothingBehind)
{
    auto target = parse("<html><body><main></main></body></html>");
    NativeNode* main = target->select_one("//main")->get_native();
    {
        auto source = parse(people);
        // The div that holds element x, so adopting it moves x along with it.
        NativeNode* div = source->get_element_by_id("x")->get_parent()->get_native();
        // A node the source made and the caller attached itself moves with its parent.
        auto created = source->create_element("i");
        xmlAddChild(source->get_element_by_id("x")->get_native(), created->get_native());
        // Releasing the wrapper leaves the new i element owned only by the tree it was attached
        // to.
        created.reset();

        // When nothing else holds the node, adopt returns the same pointer. The moved div is
        // detached from the source's tree and its id index, and it is found in the target only
        // once attached.
        NativeNode* moved = target->adopt_node(*source, div);
        EXPECT_EQ(moved, div);
        EXPECT_EQ(source->get_element_by_id("x"), nullptr);
        EXPECT_EQ(source->select("id('x')")->get_length(), 0u);
        EXPECT_EQ(target->get_element_by_id("x"), nullptr);
        xmlAddChild(main, moved);
        EXPECT_EQ(source->get_elements_by_tag_name("p")->get_length(), 3u);
        EXPECT_EQ(target->select("id('x')/i")->get_length(), 1u);
        // Removed from the target while the source lives, it is the target's to free.
        target->select_one("//i")->remove();
    }
    // After the source is destroyed, the moved div and its id still work in the target.
    EXPECT_EQ(target->get_element_by_id("x")->get_text_content(), "nested");
    EXPECT_EQ(body_of(target), "<main><div><p id=\"x\">nested</p></div></main>");

    // Left unattached, an adopted node is freed with the document that took it.
    auto other = parse(people);
    NativeNode* plain = other->get_element_by_id("plain")->get_native();
    // The node is moved and left unattached, so the target document frees it.
    EXPECT_EQ(target->adopt_node(*other, plain), plain);

    // While a wrapper holds the source, its node stays with it: a copy comes instead.
    auto held = parse(people);
    auto wrapper = held->get_element_by_id("x");
    {
        auto short_lived = parse("<main></main>");
        // Because the wrapper still holds the node, adopt returns a copy. The original still
        // leaves held's tree, as the lookup after this block shows, but stays readable through the
        // wrapper.
        NativeNode* copy = short_lived->adopt_node(*held, wrapper->get_native());
        EXPECT_NE(copy, wrapper->get_native());
        xmlAddChild(short_lived->select_one("//main")->get_native(), copy);
        EXPECT_EQ(short_lived->get_element_by_id("x")->get_text_content(), "nested");
    }
    EXPECT_EQ(held->get_element_by_id("x"), nullptr);
    EXPECT_EQ(wrapper->get_text_content(), "nested");

    // Names from another document's dictionary cannot move: a copy comes instead.
    xmlDoc* with_dictionary = xmlReadMemory("<r><a id='q'>t</a></r>", 22, "", nullptr, 0);
    ASSERT_NE(with_dictionary->dict, nullptr);
    auto xml = std::make_shared<MarkupDocument>(with_dictionary);
    auto a = xml->select_one("//a");
    // Returns a copy: the original leaves the XML document's tree, as the empty select shows, yet
    // its wrapper still reads "t".
    NativeNode* copy = target->adopt_node(*xml, a->get_native());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a->get_native());
    EXPECT_EQ(xml->select("//a")->get_length(), 0u);
    EXPECT_EQ(a->get_text_content(), "t");
    xmlAddChild(main, copy);
    EXPECT_EQ(target->select("//main/a")->get_length(), 1u);

    QuorvaleTests::LogCapture log(log_domain);
    // Adopting from itself, or a node that is not in the given source, returns nullptr and logs
    // one assertion each.
    EXPECT_EQ(target->adopt_node(*target, main), nullptr);
    EXPECT_EQ(target->adopt_node(*other, main), nullptr);
    // Attributes only move with their element.
    auto* attribute = reinterpret_cast<NativeNode*>(other->get_element_by_id("other")->get_native()->properties);
    // An attribute is refused with nullptr but logs nothing, so the log holds only the two lines
    // checked below.
    EXPECT_EQ(target->adopt_node(*other, attribute), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Harrowick::MarkupDocument::adopt_node: assertion 'source != self' failed",
                             "Harrowick::MarkupDocument::adopt_node: assertion 'node belongs to source' failed"}));
}

TEST(MarkupDocument, FilesAreReadAndSavedAndTheirFailuresReported)
{
    TemporaryDirectory directory;
    const std::string missing = directory.path() + "/missing.html";
    // A missing path raises a MarkupError whose message includes the path. Reading a directory
    // raises an IOError instead.
    expect_markup_error([&] { MarkupDocument::new_from_file(missing); }, MarkupError::Code::FILE_NOT_FOUND,
                        "File not found: " + missing);
    try {
        MarkupDocument::new_from_file(directory.path());
        ADD_FAILURE() << "a directory was read as a file";
    } catch (const IOError& error) {
        EXPECT_EQ(error.code(), G_IO_ERROR_IS_DIRECTORY);
    }

    // The non-ASCII title, the escaped ampersand and the other characters survive a save and a
    // reload from the file.
    auto doc = parse("<html><head><title>Caf\u00e9</title></head><body><p id='a'>h\u00e9llo &amp; \u2603</p></body></html>");
    const std::string saved = directory.file("saved.html");
    doc->save(saved);
    auto loaded = MarkupDocument::new_from_file(saved);
    EXPECT_EQ(loaded->get_title(), "Caf\u00e9");
    EXPECT_EQ(loaded->get_element_by_id("a")->get_text_content(), "h\u00e9llo & \u2603");

    // A failed write is an error, not a silent success.
    try {
        // The target's parent path runs through a file that does not exist, so the save must raise
        // an IOError with G_IO_ERROR_NOT_FOUND.
        doc->save(missing + "/inside-a-file-that-is-not-there.html");
        ADD_FAILURE() << "the save reported nothing";
    } catch (const IOError& error) {
        EXPECT_EQ(error.code(), G_IO_ERROR_NOT_FOUND);
    }
}

TEST(MarkupDocument, ANullNativeDocumentIsRefusedAndTheDocumentStaysUsable)
{
    QuorvaleTests::LogCapture log(log_domain);
    // A null native document logs one assertion when constructed. The final check that the log
    // still holds one line shows that none of the calls below logs anything further.
    auto doc = std::make_shared<MarkupDocument>(nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Harrowick::MarkupDocument::MarkupDocument: assertion 'existing_doc != NULL' failed"});

    EXPECT_EQ(doc->get_native_doc(), nullptr);
    // Every query below returns an empty or missing answer and every edit returns false; only copy
    // raises an error.
    EXPECT_EQ(doc->to_html(), "");
    auto result = doc->to_result(StatusCode::OK);
    EXPECT_EQ(result->get_content_length(), 0u);
    EXPECT_EQ(doc->select("//p")->get_length(), 0u);
    EXPECT_EQ(doc->select_one("/*"), nullptr);
    EXPECT_EQ(doc->get_element_by_id("x"), nullptr);
    EXPECT_EQ(doc->get_elements_by_tag_name("p")->get_length(), 0u);
    EXPECT_EQ(doc->get_elements_by_class_name("c")->get_length(), 0u);
    EXPECT_FALSE(doc->set_element_text("x", "text"));
    EXPECT_FALSE(doc->set_element_html("x", "<b>b</b>"));
    EXPECT_EQ(doc->get_root(), nullptr);
    EXPECT_EQ(doc->get_head(), nullptr);
    EXPECT_EQ(doc->get_body(), nullptr);
    EXPECT_EQ(doc->get_title(), std::nullopt);
    doc->set_title("ignored");
    expect_markup_error([&] { doc->copy(); }, MarkupError::Code::PARSE_ERROR, "Failed to copy document");

    // Nodes cannot move into or out of it.
    auto other = parse("<p id='p'>p</p>");
    // Adoption into the null document is refused, and the node stays in its source.
    EXPECT_EQ(doc->adopt_node(*other, other->get_element_by_id("p")->get_native()), nullptr);
    EXPECT_NE(other->get_element_by_id("p"), nullptr);

    TemporaryDirectory directory;
    const std::string saved = directory.file("empty.html");
    // Saving still creates the file.
    doc->save(saved);
    EXPECT_TRUE(g_file_test(saved.c_str(), G_FILE_TEST_EXISTS));
    EXPECT_EQ(log.lines.size(), 1u);
}
