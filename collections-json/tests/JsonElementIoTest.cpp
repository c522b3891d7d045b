// JSON elements read from text, files and streams, and written back.

#include "JsonTestSupport.hpp"

#include <glib/gstdio.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace QuorvaleJsonTests;

namespace {

// A directory of its own for each test, removed with everything in it.
class JsonElementIoTest : public ::testing::Test {
protected:
    // Each fixture instance asks GLib for a fresh directory, with the XXXXXX filled in by GLib.
    // The unique_ptr hands GLib's string back to g_free once directory_ has copied it, so files
    // from one test are never seen by another.
    JsonElementIoTest()
    {
        std::unique_ptr<char, decltype(&g_free)> made(g_dir_make_tmp("quorvale-json-XXXXXX", nullptr), &g_free);
        directory_ = made.get();
    }
    // remove_all takes the directory and everything written into it, so each test leaves nothing
    // behind however it ended.
    ~JsonElementIoTest() override { std::filesystem::remove_all(directory_); }

    // Names are joined under the test's own directory. A name with slashes, as "no/such/dir.json",
    // points into subdirectories that were never made.
    std::string path(const std::string& name) const { return (directory_ / name).string(); }

    // Copies the whole file through rdbuf with no line handling, so newlines and UTF-8 bytes come
    // back exactly as written.
    static std::string read(const std::string& path)
    {
        std::ifstream file(path);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    std::filesystem::path directory_;
};

// Each row pairs a text with the json-glib code and full message it must raise. "1 2" fails at its
// second value, not its first. The empty text and the blanks-only text both give INVALID_DATA,
// with a message that has no "<data>:line:column" prefix.
TEST_F(JsonElementIoTest, ParseFailuresCarryJsonGlibsError)
{
    const struct {
        const char* text;
        int code;
        const char* message;
    } rows[] = {
        {"[1,", JSON_PARSER_ERROR_PARSE, "<data>:1:3: Parse error: unexpected end of file, expected character `]'"},
        {"nul", JSON_PARSER_ERROR_INVALID_BAREWORD, "<data>:1:3: Parse error: unexpected identifier `nul', expected value"},
        {"1 2", JSON_PARSER_ERROR_INVALID_BAREWORD,
         "<data>:1:3: Parse error: unexpected number `2', expected end of file"},
        {"", JSON_PARSER_ERROR_INVALID_DATA, "Parse error: the text holds no JSON value"},
        {"  \n ", JSON_PARSER_ERROR_INVALID_DATA, "Parse error: the text holds no JSON value"},
    };
    for (const auto& row : rows) {
        // Labels any failure with the row's text, since the loop body is the same for every row.
        SCOPED_TRACE(row.text);
        expect_error([&] { JsonElement::from_string(row.text); }, "json-parser-error-quark", row.code, row.message);
    }
}

TEST_F(JsonElementIoTest, TextAfterAZeroCharacterIsNotIgnored)
{
    // The length 7 keeps the zero byte and "[2]" in the string. "[1]" alone would parse, so the
    // throw shows that all 7 bytes reach the parser.
    EXPECT_THROW(JsonElement::from_string(std::string("[1]\0[2]", 7)), Quorvale::Error);
}

TEST_F(JsonElementIoTest, StringifyIsCompactOrIndented)
{
    // The spaces around the name, the colon and the list items are dropped by stringify(false).
    auto element = parse("{ \"a\" : [ 1, 2 ] }");
    EXPECT_EQ(element->stringify(false), "{\"a\":[1,2]}");
    // Indented output uses two spaces per level and " : " between a name and its value.
    EXPECT_EQ(element->stringify(true), "{\n  \"a\" : [\n    1,\n    2\n  ]\n}");
}

TEST_F(JsonElementIoTest, FilesAreWrittenCompactAndReadBack)
{
    parse("{\"name\":\"\\u00e9t\\u00e9\",\"list\":[1.5,null]}")->write_to_file(path("value.json"));
    EXPECT_EQ(read(path("value.json")), "{\"name\":\"\xc3\xa9t\xc3\xa9\",\"list\":[1.5,null]}");
    // Reading the file back and stringifying it compactly gives the file's exact bytes, so a
    // compact write round-trips unchanged.
    EXPECT_EQ(JsonElement::from_file(path("value.json"))->stringify(false), read(path("value.json")));

    expect_error([&] { JsonElement::from_file(path("missing.json")); }, "g-file-error-quark", G_FILE_ERROR_NOENT,
                 "Failed to open file \xe2\x80\x9c" + path("missing.json") + "\xe2\x80\x9d: No such file or directory");
    // expect_error compares whole messages. This case catches by hand so that it checks only the
    // message's prefix.
    try {
        parse("1")->write_to_file(path("no/such/dir.json"));
        // Reached only if write_to_file returned without throwing.
        ADD_FAILURE() << "no error was thrown";
    } catch (const Quorvale::Error& error) {
        EXPECT_EQ(error.domain(), "g-file-error-quark");
        EXPECT_EQ(error.code(), G_FILE_ERROR_NOENT);
        // GLib writes through a temporary file with a random name.
        EXPECT_EQ(error.message().rfind("Failed to create file \xe2\x80\x9c" + path("no/such/dir.json"), 0), 0u);
    }
}

TEST_F(JsonElementIoTest, StreamsAreReadToTheirEndAndWrittenCompact)
{
    // The newlines inside and after the value are read through to the stream's end and do not
    // count as trailing data.
    auto input = memory_input("[\n  {\"a\": true}\n]\n");
    EXPECT_EQ(JsonElement::from_stream(input.get())->stringify(false), "[{\"a\":true}]");

    auto output = memory_output();
    // write_to_stream writes the compact text with no trailing newline, since written() must match
    // it byte for byte.
    parse("[ {\"a\": true} ]")->write_to_stream(output.get());
    EXPECT_EQ(written(output.get()), "[{\"a\":true}]");

    auto broken = memory_input("{\"a\":");
    // A truncated object makes from_stream throw instead of giving back a partial value.
    EXPECT_THROW(JsonElement::from_stream(broken.get()), Quorvale::Error);
}

TEST_F(JsonElementIoTest, FailedAndShortStreamWritesAreErrors)
{
    auto closed = memory_output();
    // Closing first makes every later write fail with G_IO_ERROR_CLOSED.
    g_output_stream_close(closed.get(), nullptr, nullptr);
    // Room for 4 of the 11 bytes of {"a":[1,2]}.
    GObjectPtr<GOutputStream> small(g_memory_output_stream_new(g_malloc0(4), 4, nullptr, g_free));
    const struct {
        const char* name;
        GOutputStream* stream;
        int code;
        const char* message;
    } rows[] = {
        {"closed", closed.get(), G_IO_ERROR_CLOSED, "Stream is already closed"},
        {"short of room", small.get(), G_IO_ERROR_NO_SPACE, "Memory output stream not resizable"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows write the same 11-byte object, so only the stream decides which error comes
        // back.
        expect_error([&] { parse("{\"a\":[1,2]}")->write_to_stream(row.stream); }, "g-io-error-quark", row.code,
                     row.message);
    }
}

// Runs the default main context until `done` holds.
template <class Done> void iterate_until(Done done)
{
    // With TRUE, each iteration blocks until some source is dispatched. The check runs once per
    // event, and the loop never returns if the callback never sets `done`.
    while (!done())
        g_main_context_iteration(nullptr, TRUE);
}

TEST_F(JsonElementIoTest, StreamsAreReadAsynchronously)
{
    // A cancellable is passed though it is never cancelled, because from_stream_async refuses a
    // null one (see AsynchronousReadsNeedAStreamAndACancellable).
    GObjectPtr<GCancellable> cancellable(g_cancellable_new());
    auto input = memory_input("{\"a\":[1,2]}");
    JsonElementPtr element;
    bool done = false;
    JsonElement::from_stream_async(input.get(), cancellable.get(), [&](GAsyncResult* result) {
        element = JsonElement::from_stream_finish(result);
        done = true;
    });
    // The callback does not run inside from_stream_async. Its result arrives only through the
    // default main context.
    EXPECT_FALSE(done);
    iterate_until([&] { return done; });
    // ASSERT stops the test here, so a null element is never dereferenced below.
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->stringify(false), "{\"a\":[1,2]}");

    auto broken = memory_input("[1,");
    // The same flag is reused, so it must be reset before the second read, or the wait would end
    // at once.
    done = false;
    JsonElement::from_stream_async(broken.get(), cancellable.get(), [&](GAsyncResult* result) {
        // The asynchronous failure comes out of from_stream_finish with the same domain, code and
        // message as a synchronous parse of "[1,".
        expect_error([&] { JsonElement::from_stream_finish(result); }, "json-parser-error-quark", JSON_PARSER_ERROR_PARSE,
                     "<data>:1:3: Parse error: unexpected end of file, expected character `]'");
        done = true;
    });
    iterate_until([&] { return done; });
}

TEST_F(JsonElementIoTest, AsynchronousReadsNeedAStreamAndACancellable)
{
    // log.lines collects what is logged under the JSON log domain while `log` lives, so the
    // expected criticals can be compared below.
    QuorvaleTests::LogCapture log(Quorvale::Json::log_domain);
    auto input = memory_input("1");
    bool called = false;
    JsonElement::from_stream_async(input.get(), nullptr, [&](GAsyncResult*) { called = true; });
    JsonElement::from_stream_async(nullptr, nullptr, [&](GAsyncResult*) { called = true; });
    // FALSE makes each iteration non-blocking. The loop drains every pending event, so any
    // callback that had been scheduled would already have run before the check.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_FALSE(called);
    // The second call has both arguments null, yet only the stream assertion is logged. The stream
    // is checked before the cancellable, and each refused call returns without scheduling its
    // callback.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "Quorvale::Json::JsonElement::from_stream_async: assertion 'cancellable != NULL' failed",
                  "Quorvale::Json::JsonElement::from_stream_async: assertion 'stream != NULL' failed",
              }));
}

} // namespace
