// JSON Lines read lazily from GIO streams and written to them.

#include "JsonTestSupport.hpp"

#include <functional>

using namespace QuorvaleJsonTests;

namespace {

using Quorvale::Json::JsonElements;
using Quorvale::Json::JsonlInputStream;
using Quorvale::Json::JsonlOutputStream;

// Builds a JSON Lines reader over an in-memory copy of `text`.
std::shared_ptr<JsonlInputStream> lines_of(const std::string& text)
{
    auto input = memory_input(text);
    return JsonlInputStream::create(input.get());
}

TEST(JsonlTest, EachLineIsOneElement)
{
    // A final newline is optional and \r\n line ends are accepted. Blanks around a value are
    // dropped and the value comes back compact. An empty text gives no elements.
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> elements;
    } rows[] = {
        {"final newline", "1\n{\"a\":[true]}\n\"x\"\n", {"1", "{\"a\":[true]}", "\"x\""}},
        {"no final newline", "1\n{\"a\":[true]}\n\"x\"", {"1", "{\"a\":[true]}", "\"x\""}},
        {"carriage returns", "1\r\n2\r\n", {"1", "2"}},
        {"blanks around values", "  [ 1 ]  \n", {"[1]"}},
        {"empty", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(texts(lines_of(row.text)), row.elements);
    }
}

TEST(JsonlTest, ABrokenLineReachesTheConsumerAfterTheWarning)
{
    // A line that does not parse ("[2,") and an empty line are both errors. An empty line is not
    // skipped.
    for (const char* text : {"1\n[2,\n3\n", "1\n\n3\n"}) {
        SCOPED_TRACE(text);
        // A fresh capture per row, so each row counts only its own warnings.
        QuorvaleTests::LogCapture log(Quorvale::Json::log_domain);
        auto stream = lines_of(text);
        std::vector<std::string> seen;
        try {
            for (const auto& element : *stream) {
                // The line after the first was read ahead while the first was handed out.
                EXPECT_EQ(log.lines.size(), 1u);
                seen.push_back(element->stringify(false));
            }
            ADD_FAILURE() << "the traversal ended without an error";
        } catch (const Quorvale::Error& error) {
            EXPECT_EQ(error.domain(), "json-parser-error-quark");
            ASSERT_EQ(log.lines.size(), 1u);
            // The warning carries the same message as the error thrown to the consumer.
            EXPECT_EQ(log.lines[0], "Jsonl:27: Premature end of JsonlInputStream due to error: " + error.message());
        }
        // Only the first line's element was delivered before the traversal threw.
        EXPECT_EQ(seen, (std::vector<std::string>{"1"}));
    }
}

TEST(JsonlTest, ReadNextPassesErrorsToItsCaller)
{
    auto stream = lines_of("1\n{\n");
    EXPECT_EQ(stream->read_next()->stringify(false), "1");
    // The "{" line fails with INVALID_BAREWORD. read_next throws the error instead of only logging
    // it.
    expect_error([&] { stream->read_next(); }, "json-parser-error-quark", JSON_PARSER_ERROR_INVALID_BAREWORD,
                 "<data>:1:1: Parse error: unexpected character `{', expected string constant");
    // After the failure, read_next gives a null pointer: the stream has ended.
    EXPECT_EQ(stream->read_next(), nullptr);
}

TEST(JsonlTest, TheStreamIsReadOnce)
{
    auto stream = lines_of("1\n2\n3\n4\n5\n");
    // first() takes "1" and stops its traversal. The "2" it had read ahead is dropped with it.
    EXPECT_EQ(stream->first()->stringify(false), "1");
    // The first traversal had read the second line ahead, and dropped it.
    EXPECT_EQ(texts(stream), (std::vector<std::string>{"3", "4", "5"}));

    auto counted = lines_of("1\n2\n3\n4\n");
    EXPECT_EQ(counted->count(), 4u);
    // The first count read all 4 lines, so a second count finds none.
    EXPECT_EQ(counted->count(), 0u);
    // peek_count stays empty, because the number of lines is unknown without reading them.
    EXPECT_EQ(counted->peek_count(), std::nullopt);
}

TEST(JsonlTest, OperatorsGiveJsonElements)
{
    const auto above_two = [](const JsonElementPtr& e) { return e->as<int64_t>() > 2; };
    std::shared_ptr<JsonElements> large = lines_of("1\n5\n2\n7\n")->where(above_two);
    // where on a JSON Lines stream gives a JsonElements. Its string view reads the kept numbers 5
    // and 7 as empty strings.
    EXPECT_EQ(large->as_strings()->to_array(), (std::vector<std::string>{"", ""}));
    // A fresh reader, since each stream can be read only once.
    std::shared_ptr<JsonElements> kept = lines_of("1\n5\n2\n7\n")->where(above_two);
    EXPECT_EQ(texts(kept), (std::vector<std::string>{"5", "7"}));
    // skip(2) drops "1" and "5".
    EXPECT_EQ(texts(lines_of("1\n5\n2\n7\n")->skip(2)), (std::vector<std::string>{"2", "7"}));
}

TEST(JsonlTest, FilesAreOpenedWithGio)
{
    GFileIOStream* io = nullptr;
    // g_file_new_tmp creates the file and returns its stream through `io`. Both are wrapped so
    // they are unreffed at the end.
    GObjectPtr<GFile> file(g_file_new_tmp("quorvale-json-XXXXXX.jsonl", &io, nullptr));
    GObjectPtr<GFileIOStream> io_stream(io);
    auto writer = JsonlOutputStream::create(g_io_stream_get_output_stream(G_IO_STREAM(io)));
    writer->write(parse("[1]"));
    writer->write(parse("{}"));
    // Closing the writer makes its lines reach the file before from_file opens it.
    writer->close();
    auto reader = JsonlInputStream::from_file(file.get());
    EXPECT_EQ(texts(reader), (std::vector<std::string>{"[1]", "{}"}));
    reader->close();
    // Removes the temporary file, which does not go away by itself.
    g_file_delete(file.get(), nullptr, nullptr);

    GObjectPtr<GFile> missing(g_file_new_for_path("/nonexistent/lines.jsonl"));
    // The error comes from GIO's own open of the file, in the g-io-error domain.
    expect_error([&] { JsonlInputStream::from_file(missing.get()); }, "g-io-error-quark", G_IO_ERROR_NOT_FOUND,
                 "Error opening file /nonexistent/lines.jsonl: No such file or directory");
}

TEST(JsonlTest, WritingGivesOneCompactLinePerElement)
{
    auto output = memory_output();
    auto lines = JsonlOutputStream::create(output.get());
    lines->write(parse("{ \"a\" : 1 }"));
    lines->write(parse("7"));
    lines->write(std::make_shared<Quorvale::NativeElement<int64_t>>(7));
    // The newline inside the string is escaped as \n, so the element still takes a single line.
    lines->write(std::make_shared<Quorvale::NativeElement<std::string>>("two\nlines"));
    auto properties = std::make_shared<Quorvale::DataStructures::PropertyDictionary>();
    properties->set_native<bool>("ok", true);
    // A property dictionary is written as a JSON object.
    lines->write_object(properties);
    // Each object of the sequence gets a line of its own.
    lines->write_all_objects(parse("[{\"b\":[]},{}]")->as<std::shared_ptr<Quorvale::Json::JsonArray>>()->as_objects());
    // Flushed before written() looks at the memory stream's contents.
    lines->flush();
    EXPECT_EQ(written(output.get()), "{\"a\":1}\n7\n7\n\"two\\nlines\"\n{\"ok\":true}\n{\"b\":[]}\n{}\n");
}

TEST(JsonlTest, WriteAllStopsAtTheFirstFailure)
{
    auto output = memory_output();
    auto lines = JsonlOutputStream::create(output.get());
    auto elements = std::make_shared<Quorvale::DataStructures::Vector<std::shared_ptr<Quorvale::Element>>>();
    elements->add(parse("1"));
    elements->add(std::make_shared<Quorvale::NativeElement<uint64_t>>(18446744073709551615u));
    elements->add(parse("3"));
    // The second element does not convert, so write_all throws ElementError there. "1\n", already
    // written, stays, and "3" is never written.
    EXPECT_THROW(lines->write_all(elements), Quorvale::ElementError);
    EXPECT_EQ(written(output.get()), "1\n");
}

TEST(JsonlTest, WriteErrorsArePassedOn)
{
    auto output = memory_output();
    auto lines = JsonlOutputStream::create(output.get());
    // Closing the writer first makes the next write fail with G_IO_ERROR_CLOSED.
    lines->close();
    expect_error([&] { lines->write(parse("1")); }, "g-io-error-quark", G_IO_ERROR_CLOSED, "Stream is already closed");
}

TEST(JsonlTest, AHundredThousandLinesComeBackEqual)
{
    auto output = memory_output();
    auto writer = JsonlOutputStream::create(output.get());
    std::vector<std::string> expected;
    // Each line carries an escaped é, a fraction i.25 and a tag that switches between true and
    // null with the parity of i.
    for (int i = 0; i < 100000; ++i) {
        auto element = parse("{\"index\":" + std::to_string(i) + ",\"name\":\"line " + std::to_string(i) +
                             " \\u00e9\",\"ratio\":" + std::to_string(i) + ".25,\"tags\":[" +
                             (i % 2 ? "true" : "null") + "]}");
        // The expected text comes from stringify, not from the source text, since the writer emits
        // the compact form with é as raw bytes.
        expected.push_back(element->stringify(false));
        writer->write(element);
    }
    writer->close();
    // Reads back the whole written output through a new reader.
    auto reader = lines_of(written(output.get()));
    EXPECT_EQ(texts(reader), expected);
}

} // namespace
