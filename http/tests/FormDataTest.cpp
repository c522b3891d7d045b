// Form bodies: URL-encoded pairs, multipart fields and files, the content type and
// boundary, and the size limit.

#include <Harrowick/Harrowick.hpp>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"
#include "MainLoop.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;
using QuorvaleTests::expect_error;

namespace {

using Fields = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A completed body delivered in blocks of `block` bytes.
std::shared_ptr<ServerInput> body_of(std::string_view text, size_t block = 7)
{
    // Writing the text in pieces makes the parser see a body split across several reads. For
    // example, "a=1&b=2&a=3" with block 7 arrives as "a=1&b=2" and "&a=3".
    auto input = std::make_shared<ServerInput>();
    for (size_t at = 0; at < text.size(); at += block) {
        auto piece = text.substr(at, block);
        input->write(std::span(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
    }
    // Without complete, the parser would keep waiting for more data.
    input->complete();
    return input;
}

std::shared_ptr<FormData> parse(std::string_view body, const std::string& content_type, size_t block = 7)
{
    // The default block of 7 bytes splits almost every test body, so the parser's handling of
    // pieces is exercised throughout.
    return await_result(FormDataParser::parse(body_of(body, block), content_type));
}

void expect_fields(const FormData& form, const Fields& fields)
{
    // field_count counts distinct names: "a=1&b=2&a=3" gives 2, matching the two entries in the
    // expected Fields.
    EXPECT_EQ(form.field_count(), fields.size());
    for (const auto& [name, values] : fields) {
        SCOPED_TRACE("field " + name);
        // Values come back in the order they appear in the body.
        EXPECT_EQ(form.get_field_all(name)->to_array(), values);
    }
}

std::string text(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(FormDataParser, UrlEncodedPairs)
{
    using namespace std::string_literals;
    // Each row is a body and the fields it must give. "+" decodes to a space and "%2B" to "+". A
    // pair with a bad escape ("%zz" or a cut "%4") is dropped whole, and so is a pair whose name
    // or value decodes to a zero byte. A piece without "=" gets an empty value, empty pieces are
    // ignored, only the first "=" splits, and a raw zero byte ends the body.
    const std::vector<std::pair<std::string, Fields>> rows{
        {"a=1&b=2&a=3", {{"a", {"1", "3"}}, {"b", {"2"}}}},
        {"q=a+b%2Bc", {{"q", {"a b+c"}}}},
        {"a+b=c+d", {{"a b", {"c d"}}}},
        {"x=%zz&y=1", {{"y", {"1"}}}},
        {"n%00=1&m=%00&k=%4", {}},
        {"flag", {{"flag", {""}}}},
        {"a=1&&b=2&", {{"a", {"1"}}, {"b", {"2"}}}},
        {"=x", {{"", {"x"}}}},
        {"a=b=c", {{"a", {"b=c"}}}},
        {"%E2%82%AC=euro", {{"\xE2\x82\xAC", {"euro"}}}},
        {"a=1\0b=2"s, {{"a", {"1"}}}},
        {"", {}},
    };
    for (const auto& [body, fields] : rows) {
        SCOPED_TRACE(body);
        // The charset parameter after the type must not stop the body from being taken as
        // URL-encoded.
        auto form = parse(body, "application/x-www-form-urlencoded; charset=utf-8");
        expect_fields(*form, fields);
        EXPECT_EQ(form->file_count(), 0u);
    }
}

const std::string boundary = "XyZ";

// A multipart body of the given parts (each its header lines and content), with the
// given line ending, a preamble and an epilogue.
std::string multipart(const std::vector<std::pair<std::string, std::string>>& parts, const std::string& eol = "\r\n")
{
    // For one part ("H", "c") with "\r\n", this builds
    // "preamble\r\n--XyZ\r\nH\r\n\r\nc\r\n--XyZ--\r\nepilogue". The line ending after the content
    // belongs to the next boundary, not to the content.
    std::string body = "preamble" + eol;
    for (const auto& [headers, content] : parts)
        body += "--" + boundary + eol + headers + eol + eol + content + eol;
    return body + "--" + boundary + "--" + eol + "epilogue";
}

TEST(FormDataParser, MultipartFieldsAndFilesKeepTheirExactBytes)
{
    using namespace std::string_literals;
    // Holds a blank line, a zero byte and a bare line feed, so any trimming or splitting of the
    // file content would show.
    const std::string file_bytes = "line\r\n\r\nwith\0zero\n"s;
    for (const std::string eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol == "\n" ? "line feeds" : "carriage returns and line feeds");
        // The third part writes its header name in lower case, so header names must be matched
        // without regard to case.
        auto form = parse(multipart({{"Content-Disposition: form-data; name=\"title\"", "Hello"},
                                     {"Content-Disposition: form-data; name=\"doc\"; filename=\"a.txt\"" + eol +
                                          "Content-Type: application/pdf",
                                      file_bytes},
                                     {"content-disposition: form-data; name=\"doc\"; filename=\"b.bin\"", "2"}},
                                    eol),
                          "multipart/form-data; boundary=" + boundary);
        expect_fields(*form, {{"title", {"Hello"}}});
        // file_count counts names, like field_count: two uploads under "doc" give 1.
        ASSERT_EQ(form->file_count(), 1u);
        auto files = form->get_file_all("doc")->to_array();
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0]->get_field_name(), "doc");
        EXPECT_EQ(files[0]->get_filename(), "a.txt");
        EXPECT_EQ(files[0]->get_content_type(), "application/pdf");
        EXPECT_EQ(text(files[0]->get_data()), file_bytes);
        // A part with a file name but no Content-Type gets "text/plain".
        EXPECT_EQ(files[1]->get_content_type(), "text/plain");
        EXPECT_EQ(text(files[1]->get_data()), "2");
        // get_file returns the first upload under the name.
        EXPECT_EQ(form->get_file("doc"), files[0]);
    }
}

TEST(FormDataParser, MultipartDispositionParametersAreFoundByName)
{
    using namespace std::string_literals;
    struct Row {
        std::string disposition;
        std::string content;
        Fields fields;
        std::vector<std::pair<std::string, std::string>> files; // name, file name
    };
    // Parameters may come in any order, and a name may be unquoted. A ";" inside quotes stays in
    // the value. An empty file name makes the part a field. Parameter names match in any case. A
    // zero byte cuts a field's value. An unclosed quote, an empty name or no name at all drops the
    // part.
    const std::vector<Row> rows{
        {"form-data; filename=\"x.bin\"; name=\"f\"", "data", {}, {{"f", "x.bin"}}},
        {"form-data; name=title", "unquoted", {{"title", {"unquoted"}}}, {}},
        {"form-data; name=\"a;b\"; filename=\"c;d\"", "q", {}, {{"a;b", "c;d"}}},
        {"form-data; name=\"f\"; filename=\"\"", "as text", {{"f", {"as text"}}}, {}},
        {"form-data; NAME=\"up\"", "case", {{"up", {"case"}}}, {}},
        {"form-data; name=\"cut\"", "ends\0here"s, {{"cut", {"ends"}}}, {}},
        {"form-data; name=\"open", "no closing quote", {}, {}},
        {"form-data; name=\"\"", "empty name", {}, {}},
        {"form-data", "no name", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.disposition);
        auto form = parse(multipart({{"Content-Disposition: " + row.disposition, row.content}}),
                          "multipart/form-data; boundary=" + boundary);
        expect_fields(*form, row.fields);
        EXPECT_EQ(form->file_count(), row.files.size());
        for (const auto& [name, filename] : row.files) {
            auto file = form->get_file(name);
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(file->get_filename(), filename);
            // Files keep their content unchanged, unlike the field row where a zero byte cuts the
            // value.
            EXPECT_EQ(text(file->get_data()), row.content);
        }
    }
}

TEST(FormDataParser, MalformedMultipartBodiesGiveWhatCanBeRead)
{
    const std::string type = "multipart/form-data; boundary=" + boundary;
    // A part without the blank line after its headers is skipped.
    auto form = parse("--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n--XyZ\r\n"
                      "Content-Disposition: form-data; name=\"b\"\r\n\r\nB\r\n--XyZ--",
                      type);
    expect_fields(*form, {{"b", {"B"}}});
    // A body in which the boundary never appears gives an empty form, not an error.
    expect_fields(*parse("no marker at all", type), {});

    // Capturing starts here, so only the empty-body parse below is checked for its log line.
    QuorvaleTests::LogCapture log(log_domain);
    expect_fields(*parse("", type), {});
    // Exactly one line is expected: an empty body is logged, while the earlier malformed bodies
    // are not captured.
    EXPECT_EQ(log.lines, std::vector<std::string>{"FormDataParser:171: Empty body received in multipart parser"});
}

TEST(FormDataParser, AMultipartBodyWithoutClosingBoundaryKeepsItsLastPartToTheEnd)
{
    using namespace std::string_literals;
    struct Row {
        const char* name;
        std::string body;
        Fields fields;
        std::optional<std::string> file; // the content of the upload "f"
    };
    // Both prefixes end with the blank line, so whatever a row appends is the part's content.
    const std::string field = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n";
    const std::string file = "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"f.bin\"\r\n\r\n";
    // With no boundary after it, the last part runs to the end of the body: nothing is cut
    // from it, not even a final line break, and an earlier part is read as usual.
    const std::vector<Row> rows{
        {"a field cut off", field + "val", {{"a", {"val"}}}, std::nullopt},
        {"a field ending in a line break", field + "value\r\n", {{"a", {"value\r\n"}}}, std::nullopt},
        {"a file cut off", field + "1\r\n" + file + "bytes\0\r\nmore"s, {{"a", {"1"}}}, "bytes\0\r\nmore"s},
        {"an empty last part", field + "1\r\n" + file, {{"a", {"1"}}}, ""},
        {"headers cut off", field + "1\r\n--XyZ\r\nContent-Disposition: form-data; name=\"b\"", {{"a", {"1"}}},
         std::nullopt},
        {"a boundary and nothing more", "--XyZ", {}, std::nullopt},
        {"a boundary and a line break", "--XyZ\r\n", {}, std::nullopt},
        {"half a closing boundary", field + "1\r\n--XyZ-", {{"a", {"1"}}}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto form = parse(row.body, "multipart/form-data; boundary=XyZ");
        expect_fields(*form, row.fields);
        auto upload = form->get_file("f");
        // A missing upload compares as nullopt, so rows with no "f" also check that none was made.
        EXPECT_EQ(upload ? std::optional(text(upload->get_data())) : std::nullopt, row.file);
    }
}

// A URL-encoded body of `count` copies of `pair`, joined by "&".
std::string pairs(size_t count, const std::string& pair)
{
    // For example, pairs(3, "a") gives "a&a&a".
    std::string body;
    for (size_t i = 0; i < count; ++i)
        body += (i ? "&" : "") + pair;
    return body;
}

// A multipart body of `count` parts, each with the given disposition.
std::string parts(size_t count, const std::string& disposition = "form-data; name=\"f\"")
{
    // Every part carries the same disposition, so all values land under one name, which is "f" by
    // default.
    std::string body;
    for (size_t i = 0; i < count; ++i)
        body += "--XyZ\r\nContent-Disposition: " + disposition + "\r\n\r\nv\r\n";
    return body + "--XyZ--\r\n";
}

TEST(FormDataParser, BodiesOfMoreThanTenThousandFieldsAreRefused)
{
    const std::string urlencoded = "application/x-www-form-urlencoded";
    const std::string multipart = "multipart/form-data; boundary=XyZ";
    struct Row {
        const char* name;
        std::string body;
        std::string content_type;
        size_t values; // under the one name, when the body is taken
    };
    // The limit counts pairs, not pieces: empty pieces around 10,000 pairs do not push the count
    // over. The 10,001st part is refused even when no part has a name to keep.
    const std::vector<Row> rows{
        {"10,000 pairs", pairs(10000, "a"), urlencoded, 10000},
        {"10,000 pairs between empty pieces", "&&" + pairs(10000, "a=1") + "&&&", urlencoded, 10000},
        {"10,001 pairs", pairs(10001, "a"), urlencoded, 0},
        // Counted before any is decoded, so a pair that would be skipped counts too.
        {"10,001 pairs that do not decode", pairs(10001, "%"), urlencoded, 0},
        {"10,000 parts and the closing boundary", parts(10000), multipart, 10000},
        {"10,001 parts", parts(10001), multipart, 0},
        {"10,001 parts without a name", parts(10001, "form-data"), multipart, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.values == 0) {
            // Fed in 16384-byte blocks rather than 7, so these large bodies take fewer writes.
            expect_error<IOError>([&] { parse(row.body, row.content_type, 16384); },
                                  IOError::Code::MESSAGE_TOO_LARGE,
                                  "Form body refused: it has more than the limit of 10000 fields");
            continue;
        }
        auto form = parse(row.body, row.content_type, 16384);
        // pairs is built with "a" and parts with "f", so the name follows from the content type.
        const std::string name = row.content_type == urlencoded ? "a" : "f";
        EXPECT_EQ(form->get_field_all(name)->to_array().size(), row.values);
    }
}

TEST(FormDataParser, TheFieldLimitIsASettingBesideTheSizeLimit)
{
    // The span points into text and is valid only while that string lives.
    auto bytes = [](const std::string& text) {
        return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    const std::string three = "a=1&b=2&c=3";
    // The fourth argument is the field limit. Three pairs under a limit of 3 are accepted, and the
    // next call shows that a fourth pair is refused.
    EXPECT_EQ(await_result(FormDataParser::parse(body_of(three), "application/x-www-form-urlencoded",
                                                 FormDataParser::default_limit, 3))
                  ->field_count(),
              3u);
    expect_error<IOError>(
        [&] {
            await_result(FormDataParser::parse(body_of(three + "&d"), "application/x-www-form-urlencoded",
                                               FormDataParser::default_limit, 3));
        },
        IOError::Code::MESSAGE_TOO_LARGE, "Form body refused: it has more than the limit of 3 fields");
    // The byte-level parsers take the field limit directly, without the size limit or a
    // ServerInput.
    expect_error<IOError>([&] { FormDataParser::parse_urlencoded_bytes(bytes(three), 2); },
                          IOError::Code::MESSAGE_TOO_LARGE,
                          "Form body refused: it has more than the limit of 2 fields");
    // The boundary is given without its leading "--". Two parts under a limit of 2 pass, and a
    // limit of 1 refuses them.
    EXPECT_EQ(FormDataParser::parse_multipart_bytes(bytes(parts(2)), "XyZ", 2)->get_field_all("f")->to_array().size(),
              2u);
    expect_error<IOError>([&] { FormDataParser::parse_multipart_bytes(bytes(parts(2)), "XyZ", 1); },
                          IOError::Code::MESSAGE_TOO_LARGE,
                          "Form body refused: it has more than the limit of 1 fields");
    EXPECT_EQ(FormDataParser::default_field_limit, 10000u);
}

TEST(FormDataParser, ContentTypeChoosesTheFormat)
{
    // A type the parser does not know gives NOT_SUPPORTED, while multipart without a boundary
    // gives INVALID_ARGUMENT.
    expect_error<IOError>([] { parse("a=1", "text/plain"); }, IOError::Code::NOT_SUPPORTED,
                          "Unsupported content type: text/plain");
    expect_error<IOError>([] { parse("a=1", "multipart/form-data"); }, IOError::Code::INVALID_ARGUMENT,
                          "No boundary found in multipart content type");
    // Both names: multipart wins.
    auto form = parse(multipart({{"Content-Disposition: form-data; name=\"m\"", "1"}}),
                      "multipart/form-data; application/x-www-form-urlencoded; boundary=XyZ");
    expect_fields(*form, {{"m", {"1"}}});
}

TEST(FormDataParser, BoundariesAreTrimmedAndUnquoted)
{
    // Each row is a content type and the boundary it must give. Quotes are removed, surrounding
    // spaces are trimmed, and the value ends at ";". A lone quote or nothing after "=" gives an
    // empty boundary.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"multipart/form-data; boundary=abc", "abc"},
        {"multipart/form-data; boundary=\"a b\"; charset=utf-8", "a b"},
        {"multipart/form-data; boundary= abc ", "abc"},
        {"multipart/form-data; boundary=abc;x=y", "abc"},
        {"multipart/form-data; boundary=\"", ""},
        {"multipart/form-data; boundary=", ""},
    };
    for (const auto& [type, expected] : rows) {
        SCOPED_TRACE(type);
        EXPECT_EQ(FormDataParser::extract_boundary(type), expected);
    }
}

TEST(FormDataParser, BodyOverTheLimitIsRefusedWithoutReadingItAll)
{
    // Ten blocks of 100 bytes, 1000 in all, against a limit of 250.
    auto input = std::make_shared<ServerInput>();
    const std::string block(100, 'a');
    for (int i = 0; i < 10; ++i)
        input->write(std::span(reinterpret_cast<const uint8_t*>(block.data()), block.size()));
    input->complete();
    expect_error<IOError>(
        [&] { await_result(FormDataParser::parse(input, "application/x-www-form-urlencoded", 250)); },
        IOError::Code::MESSAGE_TOO_LARGE, "Form body refused: it is larger than the limit of 250 bytes");
    // 700 bytes are left unread, so the parser took three blocks (300 bytes), found them past the
    // 250 limit and stopped without draining the rest.
    EXPECT_EQ(input->get_queued_bytes(), 700u);

    // Exactly 250 bytes are accepted. The body is a single name with no "=", so it gives one
    // field.
    auto at_limit = body_of(std::string(250, 'a'));
    EXPECT_EQ(await_result(FormDataParser::parse(at_limit, "application/x-www-form-urlencoded", 250))->field_count(),
              1u);
}

TEST(FormDataParser, ReadErrorsPassOnUnchanged)
{
    auto input = std::make_shared<ServerInput>();
    // Closed without complete, so reading the body fails, and parse must pass that error on
    // unchanged.
    input->close();
    expect_error<IOError>([&] { await_result(FormDataParser::parse(input, "application/x-www-form-urlencoded")); },
                          IOError::Code::CLOSED, "The connection was closed before the request body was read");
}

} // namespace
