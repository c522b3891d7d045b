// What every reader refuses in JSON text: arrays and objects nested too deep (json-glib
// would recurse until the stack ends), integers beyond 64 bits (json-glib would keep
// another integer) and "\u0000" in texts and member names (json-glib would cut them).

#include "JsonTestSupport.hpp"

#include <exception>
#include <filesystem>
#include <fstream>

using namespace QuorvaleJsonTests;

namespace {

using Quorvale::Json::JsonlInputStream;

// Builds `count` copies of `part` back to back, reserving the full size first; for example,
// repeated("ab", 3) gives "ababab", and a count of 0 gives "".
std::string repeated(const std::string& part, size_t count)
{
    std::string result;
    result.reserve(part.size() * count);
    for (size_t i = 0; i < count; ++i)
        result += part;
    return result;
}

// Gives `depth` opening brackets and then as many closing ones: nested_arrays(3) is "[[[]]]",
// whose innermost array is at level 3.
std::string nested_arrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each level adds the five characters {"a": and one closing brace around the number 1. So
// nested_objects(2) is {"a":{"a":1}}, and the opening brace of level n is at column 5*(n-1)+1.
std::string nested_objects(size_t depth) { return repeated("{\"a\":", depth) + "1" + std::string(depth, '}'); }

// Reads through from_stream_async and turns the asynchronous call back into one that returns or
// throws, so it fits the same table as the blocking readers.
JsonElementPtr read_async(const std::string& text)
{
    auto input = memory_input(text);
    GObjectPtr<GCancellable> cancellable(g_cancellable_new());
    JsonElementPtr element;
    std::exception_ptr failure;
    bool done = false;
    // The callback captures the locals by reference. That is only sound because the loop below
    // does not return until the callback has run.
    JsonElement::from_stream_async(input.get(), cancellable.get(), [&](GAsyncResult* result) {
        try {
            element = JsonElement::from_stream_finish(result);
        } catch (...) {
            // The failure is kept rather than thrown inside the callback, so it can be thrown
            // later from this caller, where expect_error catches it.
            failure = std::current_exception();
        }
        done = true;
    });
    // Iterates the default main context, blocking, until the callback reports completion.
    while (!done)
        g_main_context_iteration(nullptr, TRUE);
    if (failure)
        std::rethrow_exception(failure);
    return element;
}

// The one element of a JSON Lines text, through a traversal (which logs a failure first).
JsonElementPtr read_line_traversal(const std::string& text)
{
    QuorvaleTests::LogCapture log(Quorvale::Json::log_domain);
    auto input = memory_input(text);
    auto stream = JsonlInputStream::create(input.get());
    JsonElementPtr last;
    // Only the last element survives the loop. For a text that is refused, the traversal throws
    // out of the loop.
    for (const auto& element : *stream)
        last = element;
    return last;
}

class ReadingLimitsTest : public ::testing::Test {
protected:
    ReadingLimitsTest()
    {
        // g_dir_make_tmp returns a string that must be freed with g_free. It is copied into the
        // path before `made` frees it, so each test gets a directory of its own.
        std::unique_ptr<char, decltype(&g_free)> made(g_dir_make_tmp("quorvale-json-XXXXXX", nullptr), &g_free);
        directory_ = made.get();
    }
    // Removes the temporary directory and whatever the test wrote into it.
    ~ReadingLimitsTest() override { std::filesystem::remove_all(directory_); }

    JsonElementPtr read_file(const std::string& text) const
    {
        // The unnamed ofstream is destroyed at the end of this statement, which flushes and closes
        // the file before from_file opens it.
        std::ofstream(file()) << text;
        return JsonElement::from_file(file());
    }

    std::string file() const { return (directory_ / "value.json").string(); }

    struct Reader {
        const char* name;
        // What the reader's messages name as the text's source.
        std::string source;
        // Throws the reader's refusal, or returns the one element the text holds.
        std::function<JsonElementPtr(const std::string&)> read;
    };

    // Every row of the table goes through each of these six readers. Only from_file names a real
    // path as its source; the others name "<data>".
    std::vector<Reader> readers() const
    {
        return {
            {"from_string", "<data>", [](const std::string& text) { return JsonElement::from_string(text); }},
            {"from_file", file(), [this](const std::string& text) { return read_file(text); }},
            {"from_stream", "<data>",
             [](const std::string& text) { return JsonElement::from_stream(memory_input(text).get()); }},
            {"from_stream_async", "<data>", read_async},
            {"JSON Lines read_next", "<data>",
             [](const std::string& text) {
                 // The temporary input lives until the end of the full expression, so it outlives
                 // read_next. Only the first line of the text is read.
                 return JsonlInputStream::create(memory_input(text).get())->read_next();
             }},
            {"JSON Lines traversal", "<data>", read_line_traversal},
        };
    }

    std::filesystem::path directory_;
};

struct Case {
    std::string name;
    std::string text;
    // The compact text of what is read; empty when the text is refused.
    std::string json;
    // A GError code; it is left at 0 for rows that read successfully.
    int code = 0;
    // The refusal's message after "<source>:".
    std::string message = "";
};

const int invalid_data = JSON_PARSER_ERROR_INVALID_DATA;
// The nesting limit is 1000 levels, so the error points at the opening mark of level 1001.
const std::string too_deep = ": Parse error: arrays and objects nested deeper than 1000 levels";

std::string beyond(const std::string& integer)
{
    // Builds the out-of-range message around the integer as the text wrote it, with its sign or
    // base prefix.
    return ": Parse error: the integer " + integer + " is outside the 64-bit range";
}

const std::string zero_character = ": Parse error: a text or member name holds \\u0000, which would cut it short";

TEST_F(ReadingLimitsTest, EveryReaderRefusesWhatJsonGlibWouldMisread)
{
    // Is "0b1" followed by 64 zeros, which is 2 to the 64th in binary and 67 characters long.
    const std::string binary_2_64 = "0b1" + std::string(64, '0');
    // Most column numbers count the characters before the first level past 1000. For "closing
    // marks inside a text", the prefix ["]]]", takes 7 characters, and the outer bracket is level
    // 1. The 1000th bracket of nested_arrays(1000) is therefore level 1001, at column 7+1000=1007.
    // The brackets inside the text, the quote and the comment are not counted. Integer refusals
    // point at the first digit, after any minus sign; in {"a":-9...}, that digit is at column 7.
    // The binary row's message keeps only its first 40 characters and adds "...". With a fraction,
    // a number is read as a double rather than refused.
    const std::vector<Case> cases = {
        {"1000 nested arrays", nested_arrays(1000), nested_arrays(1000)},
        {"1000 nested objects", nested_objects(1000), nested_objects(1000)},
        {"1001 nested arrays", nested_arrays(1001), "", JSON_PARSER_ERROR_PARSE, "1:1001" + too_deep},
        {"1001 nested objects", nested_objects(1001), "", JSON_PARSER_ERROR_PARSE, "1:5001" + too_deep},
        {"150 KB of open brackets", std::string(150000, '['), "", JSON_PARSER_ERROR_PARSE, "1:1001" + too_deep},
        {"brackets inside a text", "[\"" + std::string(1001, '[') + "\"]", "[\"" + std::string(1001, '[') + "\"]"},
        {"brackets inside a comment", "/*" + std::string(1001, '[') + "*/1", "1"},
        {"closing marks inside a text", "[\"]]]\"," + nested_arrays(1000) + "]", "", JSON_PARSER_ERROR_PARSE,
         "1:1007" + too_deep},
        {"an escaped quote inside a text", "[\"\\\"]]]\"," + nested_arrays(1000) + "]", "", JSON_PARSER_ERROR_PARSE,
         "1:1009" + too_deep},
        {"a double quote inside a single-quoted text", "['\"'," + nested_arrays(1000) + "]", "",
         JSON_PARSER_ERROR_PARSE, "1:1005" + too_deep},
        {"a double quote inside a comment", "[/*\"*/" + nested_arrays(1000) + "]", "", JSON_PARSER_ERROR_PARSE,
         "1:1006" + too_deep},
        {"a comment that its own star closes", "[/*/" + nested_arrays(1000) + "]", "", JSON_PARSER_ERROR_PARSE,
         "1:1004" + too_deep},

        {"the largest integer", "9223372036854775807", "9223372036854775807"},
        {"the smallest integer", "-9223372036854775808", "-9223372036854775808"},
        {"the smallest integer, its sign apart", "[- 9223372036854775808]", "[-9223372036854775808]"},
        {"the smallest integer in hexadecimal", "-0x8000000000000000", "-9223372036854775808"},
        {"one above the largest", "9223372036854775808", "", invalid_data, "1:1" + beyond("9223372036854775808")},
        {"one below the smallest", "-9223372036854775809", "", invalid_data, "1:2" + beyond("-9223372036854775809")},
        {"2 to the 64th", "[18446744073709551616]", "", invalid_data, "1:2" + beyond("18446744073709551616")},
        {"a member far below", "{\"a\":-99999999999999999999999}", "", invalid_data,
         "1:7" + beyond("-99999999999999999999999")},
        {"hexadecimal", "0x8000000000000000", "", invalid_data, "1:1" + beyond("0x8000000000000000")},
        {"hexadecimal after a dollar", "$FFFFFFFFFFFFFFFFF", "", invalid_data, "1:1" + beyond("$FFFFFFFFFFFFFFFFF")},
        {"octal", "01000000000000000000000", "", invalid_data, "1:1" + beyond("01000000000000000000000")},
        {"binary", binary_2_64, "", invalid_data, "1:1" + beyond(binary_2_64.substr(0, 40) + "...")},
        {"a double beyond the integers", "9223372036854775808.0", "9.2233720368547758e+18"},
        {"a double with a long fraction", "[0.10000000000000000000000001]", "[0.10000000000000001]"},
        {"a double with many digits", "12345678901234567890123.5", "1.2345678901234568e+22"},

        {"\\u0000 in a text", "[\"a\\u0000b\"]", "", invalid_data, "1:4" + zero_character},
        {"\\u0000 in a member name", "{\"a\\u0000b\":1,\"a\":2}", "", invalid_data, "1:4" + zero_character},
        {"an escaped backslash before u0000", "[\"\\\\u0000\"]", "[\"\\\\u0000\"]"},
        {"u0000 between single quotes, which escape nothing", "['\\u0000']", "[\"\\\\u0000\"]"},
        {"\\u0001 in a text", "\"\\u0001\"", "\"\\u0001\""},
    };
    // Runs each case through each reader. The trace names both, so a failure shows which pair
    // broke.
    for (const auto& reader : readers()) {
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(reader.name) + ", " + row.name);
            // An empty expected text marks a refusal. Its message is the reader's source, then a
            // colon, then the row's line, column and reason.
            if (row.json.empty()) {
                expect_error([&] { reader.read(row.text); }, "json-parser-error-quark", row.code,
                             reader.source + ":" + row.message);
            } else {
                EXPECT_EQ(reader.read(row.text)->stringify(false), row.json);
            }
        }
    }
}

TEST_F(ReadingLimitsTest, RefusalsNameTheLineAndColumn)
{
    expect_error([] { JsonElement::from_string("[\n" + std::string(1000, '[')); }, "json-parser-error-quark",
                 JSON_PARSER_ERROR_PARSE, "<data>:2:1000" + too_deep);
    expect_error([] { JsonElement::from_string("[1,\n\"x\",\n 9223372036854775808]"); }, "json-parser-error-quark",
                 invalid_data, "<data>:3:2" + beyond("9223372036854775808"));
}

TEST_F(ReadingLimitsTest, JsonGlibsOwnErrorsNameTheFile)
{
    // A syntax error that json-glib finds itself also carries the file's path before the line and
    // column.
    expect_error([&] { read_file("[1,"); }, "json-parser-error-quark", JSON_PARSER_ERROR_PARSE,
                 file() + ":1:3: Parse error: unexpected end of file, expected character `]'");
}

TEST_F(ReadingLimitsTest, ASmallStackReadsTheDeepestValueAndRefusesDeeperOnes)
{
    // The values below are read inside on_small_stack, which shows that the nesting checks stop
    // before deep input exhausts a small stack.
    on_small_stack([] {
        EXPECT_EQ(JsonElement::from_string(nested_arrays(1000))->stringify(false), nested_arrays(1000));
        // Rereading the indented form checks that the added whitespace does not change the value
        // read back.
        const std::string pretty = JsonElement::from_string(nested_objects(1000))->stringify(true);
        EXPECT_EQ(JsonElement::from_string(pretty)->stringify(false), nested_objects(1000));
        // Each size gives the same error at column 1001, however far the brackets run past it.
        for (size_t size : {1001u, 40000u, 150000u}) {
            SCOPED_TRACE(size);
            expect_error([&] { JsonElement::from_string(std::string(size, '[')); }, "json-parser-error-quark",
                         JSON_PARSER_ERROR_PARSE, "<data>:1:1001" + too_deep);
        }
    });
}

} // namespace
