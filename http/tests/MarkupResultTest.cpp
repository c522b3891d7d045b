// Documents and nodes as HTML responses, their bodies sent into an in-memory sink.

#include <optional>
#include <string>

#include "MainLoop.hpp"
#include "MarkupTestSupport.hpp"

using namespace Harrowick;
using namespace MarkupTests;

namespace {

// Sends the result's body into an in-memory buffer, waits on the sending task with await_result,
// then copies the buffer's bytes into a string so they can be compared with the expected markup.
std::string sent_body(const std::shared_ptr<HttpResult>& result)
{
    auto output = std::make_shared<BufferAsyncOutput>();
    HarrowickTests::await_result(result->send_body(output));
    auto bytes = output->get_buffer()->to_bytes();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(MarkupResult, DocumentsAndNodesBecomeHtmlResponses)
{
    auto doc = parse("<html><head><title>Caf\u00e9</title></head><body><p id='p'>Tom &amp; Jerry</p></body></html>");
    struct Case {
        const char* name;
        std::shared_ptr<HttpResult> result;
        StatusCode status;
        std::string body;
        const char* content_type;
    };
    // Each case gives the status passed to to_result and the Content-Type exactly as checked:
    // "charset=utf-8" for the whole document and "charset=UTF-8" for a single node. The document
    // case uses NOT_FOUND to show that to_result keeps the status it is given.
    const Case cases[] = {
        {"document", doc->to_result(StatusCode::NOT_FOUND), StatusCode::NOT_FOUND, doc->to_html(),
         "text/html; charset=utf-8"},
        {"node", doc->get_element_by_id("p")->to_result(StatusCode::OK), StatusCode::OK,
         doc->get_element_by_id("p")->get_outer_html(), "text/html; charset=UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result->get_status(), c.status);
        EXPECT_EQ(c.result->get_headers()->try_get("Content-Type"), c.content_type);
        EXPECT_EQ(c.result->get_content_length(), c.body.size());
        EXPECT_EQ(sent_body(c.result), c.body);
    }
    // The body is the page itself: parsed back it gives the same text.
    EXPECT_EQ(parse(sent_body(doc->to_result(StatusCode::OK)))->get_element_by_id("p")->get_text_content(),
              "Tom & Jerry");
}
