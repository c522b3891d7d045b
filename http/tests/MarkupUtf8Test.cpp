// Bytes that are not UTF-8 in text and attribute values: every way a document is written
// gives the whole page, with U+FFFD in place of each ill-formed sequence, and closes every
// attribute value.

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "HttpHarness.hpp"
#include "MainLoop.hpp"
#include "MarkupTestSupport.hpp"

using namespace Harrowick;
using namespace MarkupTests;

namespace {

const std::string replacement = "\uFFFD";

const char* const page = "<html><head><title>t</title></head><body><p id='t' class='c'>x</p>"
                         "<p id='after'>after</p></body></html>";

struct Sequence {
    const char* name;
    std::string bytes;
    // How the writer gives it, as character references.
    std::string written;
};

// Each ill-formed sequence gives one U+FFFD per maximal subpart: the longest start of a
// well-formed sequence, or else one byte.
const std::vector<Sequence> sequences{
    {"a continuation byte alone", "\x80", "&#65533;"},
    {"a lead byte before ASCII", "\xC3(", "&#65533;("},
    {"two bytes of three", "\xE2\x82", "&#65533;"},
    {"three bytes of four, then ASCII", "\xF0\x9F\x98z", "&#65533;z"},
    {"a lead byte, ASCII, a continuation byte", "\xE2(\xA1", "&#65533;(&#65533;"},
    {"an overlong less-than sign", "\xC0\xBC", "&#65533;&#65533;"},
    {"an overlong quotation mark in three bytes", "\xE0\x80\xA2", "&#65533;&#65533;&#65533;"},
    {"an overlong solidus in four bytes", "\xF0\x80\x80\xAF", "&#65533;&#65533;&#65533;&#65533;"},
    {"a high surrogate", "\xED\xA0\x80", "&#65533;&#65533;&#65533;"},
    {"a low surrogate", "\xED\xBF\xBF", "&#65533;&#65533;&#65533;"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "&#65533;&#65533;&#65533;&#65533;"},
    {"bytes that never occur", "\xF5\xFE\xFF", "&#65533;&#65533;&#65533;"},
    {"well-formed: euro sign", "\xE2\x82\xAC", "&euro;"},
    {"well-formed: U+10FFFF", "\xF4\x8F\xBF\xBF", "&#1114111;"},
    {"well-formed: U+FFFD itself", "\xEF\xBF\xBD", "&#65533;"},
    {"well-formed: after an ill-formed byte", "\xFF\xC3\xA9", "&#65533;&eacute;"},
};

// The sequence with each character reference made UTF-8 again, as a parser reads it back.
std::string read_back(const std::string& written)
{
    return parse("<p>" + written + "</p>")->get_body()->get_first_element_child()->get_text_content();
}

TEST(MarkupUtf8, TextIsWrittenWithOneReplacementPerIllFormedSequence)
{
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        auto doc = parse(page);
        doc->get_element_by_id("t")->set_text_content("[" + sequence.bytes + "]");
        EXPECT_EQ(body_of(doc), "<p id=\"t\" class=\"c\">[" + sequence.written + "]</p><p id=\"after\">after</p>");
    }
}

TEST(MarkupUtf8, AttributeValuesStayClosed)
{
    // Two values from outside: one ends in a broken character, the other would be read as
    // markup if the first lost its closing quote.
    const std::string hostile = " onmouseover=alert(1) x=\"";
    for (const auto& sequence : sequences) {
        for (const std::string quotes : {"", "\"", "'\""}) {
            SCOPED_TRACE(std::string(sequence.name) + " with quotes " + quotes);
            auto doc = parse(page);
            auto p = doc->get_element_by_id("t");
            p->set_attribute("title", quotes + "A" + sequence.bytes);
            p->set_attribute("class", hostile);
            auto back = parse(doc->to_html());
            auto element = back->get_element_by_id("t");
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->get_attribute("title"), quotes + "A" + read_back(sequence.written));
            EXPECT_EQ(element->get_attribute("class"), hostile);
            EXPECT_EQ(element->get_attribute("onmouseover"), std::nullopt);
            EXPECT_NE(back->get_element_by_id("after"), nullptr);
        }
    }
}

TEST(MarkupUtf8, AddressesEscapeTheReplacementCharacter)
{
    auto doc = parse("<a id='link' href='/x'>link</a>");
    doc->get_element_by_id("link")->set_attribute("href", "/caf\xC3\xA9/\xC3?q=\xE2\x82");
    EXPECT_EQ(body_of(doc), "<a id=\"link\" href=\"/caf%C3%A9/%EF%BF%BD?q=%EF%BF%BD\">link</a>");
}

// What each way of writing a document gives for the page, as markup to parse back.
struct Writing {
    const char* name;
    std::function<std::string(const std::shared_ptr<MarkupDocument>&)> write;
};

std::string sent_body(const std::shared_ptr<HttpResult>& result)
{
    auto output = std::make_shared<BufferAsyncOutput>();
    HarrowickTests::await_result(result->send_body(output));
    auto bytes = output->get_buffer()->to_bytes();
    return std::string(bytes.begin(), bytes.end());
}

TEST(MarkupUtf8, EveryWayOfWritingGivesTheWholePage)
{
    TemporaryDirectory directory;
    const std::vector<Writing> writings{
        {"to_html", [](const auto& doc) { return doc->to_html(); }},
        {"to_result", [](const auto& doc) { return sent_body(doc->to_result(StatusCode::OK)); }},
        {"inner markup", [](const auto& doc) { return doc->get_body()->get_inner_html(); }},
        {"outer markup", [](const auto& doc) { return doc->get_body()->get_outer_html(); }},
        {"node result", [](const auto& doc) { return sent_body(doc->get_body()->to_result(StatusCode::OK)); }},
        {"save",
         [&](const auto& doc) {
             const std::string path = directory.file("saved.html");
             doc->save(path);
             std::ifstream file(path, std::ios::binary);
             return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
         }},
    };
    for (const auto& writing : writings) {
        SCOPED_TRACE(writing.name);
        auto doc = parse(page);
        auto body = doc->get_body();
        doc->get_element_by_id("t")->set_text_content("mid\xC3" "dle");
        doc->get_element_by_id("t")->set_attribute("title", "\xED\xA0\x80");
        // The very last byte of the page's text.
        body->append_text("end\xF0\x9F\x98");

        auto back = parse(writing.write(doc));
        auto p = back->get_element_by_id("t");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get_text_content(), "mid" + replacement + "dle");
        EXPECT_EQ(p->get_attribute("title"), replacement + replacement + replacement);
        EXPECT_EQ(p->get_attribute("class"), "c");
        ASSERT_NE(back->get_element_by_id("after"), nullptr);
        EXPECT_EQ(back->get_element_by_id("after")->get_text_content(), "after");
        EXPECT_EQ(compact(back->get_body()->get_text_content()), "mid" + replacement + "dleafterend" + replacement);
    }
}

// A page whose text holds a byte that is not UTF-8 in the middle, with more after it.
class BrokenTextPage : public Endpoint {
public:
    QUORVALE_TYPE("BrokenTextPage", Endpoint)
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        auto doc = parse(page);
        doc->get_element_by_id("t")->set_text_content(std::string(20000, 'x') + "\xC3" + std::string(20000, 'y'));
        co_return doc->to_result(StatusCode::OK);
    }
};

TEST(MarkupUtf8, TheWholePageArrivesOverTheWire)
{
    HarrowickTests::TestApp server;
    server.app().add_endpoint<BrokenTextPage>(std::make_shared<EndpointRoute>("/page"));
    server.start();
    HarrowickTests::Response response;
    server.serve_while([&] { response = HarrowickTests::HttpClient().fetch(server.url("/page")); });
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.header("content-length"), std::to_string(response.body.size()));
    auto back = parse(response.body);
    const std::string text = back->get_element_by_id("t")->get_text_content();
    EXPECT_TRUE(text == std::string(20000, 'x') + replacement + std::string(20000, 'y'))
        << "the text arrived with " << text.size() << " bytes";
    ASSERT_NE(back->get_element_by_id("after"), nullptr);
    EXPECT_NE(response.body.find("</html>"), std::string::npos);
}

} // namespace
