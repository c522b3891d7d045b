// Results: the length and its header, the header table, flags, chaining, and the bytes
// each kind of result writes into a sink.

#include <Harrowick/Harrowick.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompressionSupport.hpp"
#include "MainLoop.hpp"
#include "ScriptedStream.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;
using HarrowickTests::bytes_of;
using HarrowickTests::counting_bytes;
using HarrowickTests::RecordingOutput;
using Quorvale::DataStructures::ByteBuffer;

namespace {

// Sends the whole body of a result into a fresh recording sink and blocks on the main loop until
// the send finishes, so a test can inspect every write in order; an error from the send comes out
// of await_result.
std::shared_ptr<RecordingOutput> send(const std::shared_ptr<HttpResult>& result)
{
    auto output = std::make_shared<RecordingOutput>();
    await_result(result->send_body(output));
    return output;
}

// Builds a 200 result over a newly created stream and then drops the creator's reference, so from
// here on the result's own reference keeps the stream alive. A missing length leaves
// Content-Length unset.
std::shared_ptr<HttpStreamResult> stream_result(GInputStream* stream, std::optional<uint64_t> length = std::nullopt)
{
    auto result = std::make_shared<HttpStreamResult>(stream, length, StatusCode::OK);
    g_object_unref(stream);
    return result;
}

// try_get yields nullopt for an absent name, so expectations can compare against either a string
// or nullopt.
std::optional<std::string> header(const HttpResult& result, const std::string& name)
{
    return result.get_headers()->try_get(name);
}

// The empty result writes nothing at all, while a data result over zero bytes makes one write of
// size 0. A 10000-byte stream arrives as one full 8192-byte block plus the remaining 1808.
TEST(HttpResult, EachKindWritesExactlyItsBody)
{
    auto empty = std::make_shared<HttpEmptyResult>(StatusCode::NOT_FOUND);
    EXPECT_EQ(empty->get_content_length(), 0u);
    EXPECT_EQ(header(*empty, "Content-Length"), "0");
    EXPECT_TRUE(empty->flag_is_set(HttpResultFlag::DO_NOT_COMPRESS));
    EXPECT_EQ(empty->get_status(), StatusCode::NOT_FOUND);
    EXPECT_TRUE(send(empty)->writes.empty());

    // The literal is six bytes: h, the two escaped bytes, and llo. The length and its header
    // therefore count bytes, not characters.
    auto text = std::make_shared<HttpStringResult>("h\xC3\xA9llo", StatusCode::OK);
    EXPECT_EQ(text->get_content_length(), 6u);
    EXPECT_EQ(header(*text, "Content-Length"), "6");
    EXPECT_EQ(header(*text, "Content-Type"), "text/plain");
    EXPECT_EQ(send(text)->writes, std::vector<std::vector<uint8_t>>{bytes_of("h\xC3\xA9llo")});

    auto nothing = std::make_shared<HttpDataResult>(std::make_shared<ByteBuffer>(0u), StatusCode::OK);
    EXPECT_EQ(nothing->get_content_length(), 0u);
    // Unlike the empty result above, a zero-length data result still calls write once, with an
    // empty block.
    EXPECT_EQ(send(nothing)->sizes(), std::vector<size_t>{0});

    auto data = counting_bytes(10000);
    auto streamed = send(stream_result(HarrowickTests::memory_stream(data)));
    EXPECT_EQ(streamed->sizes(), (std::vector<size_t>{8192, 1808}));
    EXPECT_EQ(streamed->joined(), data);
}

TEST(HttpResult, DataResultKeepsItsOwnCopy)
{
    auto source = std::make_shared<ByteBuffer>(bytes_of("abc"));
    auto result = std::make_shared<HttpDataResult>(source, StatusCode::CREATED);
    // Changing the caller's buffer after construction does not change what is sent, so the result
    // must have taken its copy when it was built.
    source->set(0, 'z');
    EXPECT_EQ(send(result)->joined(), bytes_of("abc"));
}

// Each write is expected to match one read of the stream. An empty stream gives no writes, and
// 8193 bytes give 8192 then 1. A stream that hands out at most 100 bytes per read gives 100, 100,
// 50, even when the copy asks for more.
TEST(HttpResult, StreamCopiesFollowTheReadsOfTheStream)
{
    struct Row {
        std::string name;
        size_t size;
        size_t step;
        std::vector<size_t> writes;
    };
    const std::vector<Row> rows{
        {"empty stream", 0, 8192, {}},
        {"one byte past a block", 8193, 8192, {8192, 1}},
        {"short reads", 250, 100, {100, 100, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto data = counting_bytes(row.size);
        auto output = send(stream_result(HarrowickTests::scripted_stream(data, row.step)));
        EXPECT_EQ(output->sizes(), row.writes);
        EXPECT_EQ(output->joined(), data);
    }
}

TEST(HttpResult, StreamReadErrorEndsTheCopyAfterTheBlocksBeforeIt)
{
    // The stream holds 20000 bytes, gives 8192 per read, and fails its second read. The first
    // block is written, and the error raised carries the code and message of the stream's GError.
    auto result = stream_result(HarrowickTests::scripted_stream(counting_bytes(20000), 8192, 2));
    auto output = std::make_shared<RecordingOutput>();
    try {
        await_result(result->send_body(output));
        FAIL() << "no error";
    } catch (const IOError& error) {
        EXPECT_EQ(error.error_code(), IOError::Code::FAILED);
        EXPECT_EQ(error.message(), "scripted failure");
    }
    EXPECT_EQ(output->sizes(), std::vector<size_t>{8192});
}

// The test keeps its own reference instead of using stream_result, so it can check the stream
// after both sends. The first send consumes all 100 bytes. The second finds the stream at its end
// and writes nothing, and the stream is left open.
TEST(HttpResult, StreamIsReadOnceAndNotClosed)
{
    GInputStream* stream = HarrowickTests::memory_stream(counting_bytes(100));
    auto result = std::make_shared<HttpStreamResult>(stream, std::nullopt, StatusCode::OK);
    EXPECT_EQ(send(result)->joined().size(), 100u);
    EXPECT_TRUE(send(result)->writes.empty());
    EXPECT_FALSE(g_input_stream_is_closed(stream));
    g_object_unref(stream);
}

TEST(HttpResult, LengthAndContentLengthHeaderMoveTogether)
{
    auto result = stream_result(HarrowickTests::memory_stream({}));
    EXPECT_EQ(result->get_content_length(), std::nullopt);
    EXPECT_FALSE(result->get_headers()->has("Content-Length"));

    result->set_content_length(1024);
    EXPECT_EQ(result->get_content_length(), 1024u);
    EXPECT_EQ(header(*result, "Content-Length"), "1024");

    // The largest uint64_t value (2^64 - 1) must be written out in full, with no wrap or
    // truncation.
    result->set_content_length(18446744073709551615u);
    EXPECT_EQ(header(*result, "Content-Length"), "18446744073709551615");

    result->set_content_length(std::nullopt);
    EXPECT_EQ(result->get_content_length(), std::nullopt);
    EXPECT_FALSE(result->get_headers()->has("Content-Length"));

    // The header alone does not move the length.
    result->set_header("Content-Length", "5");
    EXPECT_EQ(result->get_content_length(), std::nullopt);
}

// Header names are compared case-sensitively, so "content-type" is a separate entry that does not
// replace the string result's "Content-Type".
TEST(HttpResult, HeaderNamesCompareExactly)
{
    auto result = std::make_shared<HttpStringResult>("x", StatusCode::OK);
    result->set_header("content-type", "text/html");
    EXPECT_EQ(header(*result, "Content-Type"), "text/plain");
    EXPECT_EQ(header(*result, "content-type"), "text/html");

    // clear_header returns the receiver so calls can chain, and clearing a name that is absent is
    // accepted.
    result->clear_header("content-type")->clear_header("absent");
    EXPECT_FALSE(result->get_headers()->has("content-type"));

    // replace_headers leaves the length but not its header when the new table lacks it.
    auto other = std::make_shared<HttpEmptyResult>(StatusCode::OK);
    other->clear_header("Content-Length")->set_header("Vary", "Accept");
    // The new table holds only Vary. After the replace, the table has no Content-Length, yet the
    // stored length of "x" is still 1.
    result->replace_headers(other->get_headers());
    EXPECT_EQ(result->get_headers()->get_keys()->to_array(), std::vector<std::string>{"Vary"});
    EXPECT_EQ(result->get_content_length(), 1u);

    // set_all_headers: later pairs replace earlier ones; the table given may be its own.
    result->set_all_headers(std::make_shared<HttpStringResult>("abc", StatusCode::OK)->get_headers());
    result->set_all_headers(result->get_headers());
    EXPECT_EQ(header(*result, "Content-Length"), "3");
    EXPECT_EQ(header(*result, "Vary"), "Accept");
}

TEST(HttpResult, FlagsAndChainingReturnTheReceiver)
{
    auto result = std::make_shared<HttpStringResult>("x", StatusCode::OK);
    int flag_changes = 0;
    int status_changes = 0;
    // The counters record notifications, so the test can check that setting a value equal to the
    // current one sends none.
    result->notify_flags.connect([&] { ++flag_changes; });
    result->notify_status.connect([&] { ++status_changes; });

    // Both calls return the same object as shared_ptr<HttpResult>, which lets calls of different
    // kinds chain on one result.
    std::shared_ptr<HttpResult> chained = result->set_flag(HttpResultFlag::DO_NOT_CHUNK)->set_header("A", "1");
    EXPECT_EQ(chained.get(), static_cast<HttpResult*>(result.get()));
    EXPECT_EQ(result->clear_flag(HttpResultFlag::DO_NOT_COMPRESS).get(), chained.get());
    EXPECT_EQ(result->get_flags(), HttpResultFlag::DO_NOT_CHUNK);
    // With a mask of several flags, the check is true when any of them is set: only DO_NOT_CHUNK
    // is set here, and the combined check still passes.
    EXPECT_TRUE(result->flag_is_set(HttpResultFlag::DO_NOT_COMPRESS | HttpResultFlag::DO_NOT_CHUNK));
    EXPECT_FALSE(result->flag_is_set(HttpResultFlag::DO_NOT_COMPRESS));
    // Of the two flag calls, only one changes the flag set, and exactly one notification is
    // expected.
    EXPECT_EQ(flag_changes, 1);

    // Setting OK on a result that is already OK must not notify; only the change to FORBIDDEN
    // counts.
    result->set_status(StatusCode::OK);
    result->set_status(StatusCode::FORBIDDEN);
    EXPECT_EQ(status_changes, 1);
}

// Fails the write numbered `fail_at` (from 1), at once or after a wait, and counts every
// write it is asked for.
class FailingSink : public AsyncOutput {
public:
    FailingSink(int fail_at, bool waits) : fail_at_(fail_at), waits_(waits) {}

    // Counts each call first, optionally suspends until the main loop resumes it, then either
    // throws for the chosen call or records the size of the block.
    Task<void> write(std::shared_ptr<Quorvale::BinaryData> data) override
    {
        // The call's number is taken before any suspension, so a later call cannot change which
        // number this call holds.
        int number = ++asked;
        if (waits_)
            co_await detail::ResumeOnMain{};
        if (number == fail_at_)
            throw IOError(IOError::Code::CLOSED, "sink failure");
        written.push_back(data->to_bytes().size());
    }

    // asked includes the failing call; written holds only the sizes of writes that succeeded.
    int asked = 0;
    std::vector<size_t> written;

private:
    int fail_at_;
    bool waits_;
};

TEST(AsyncOutput, AFailingWriteEndsTheStreamCopyWithItsError)
{
    struct Row {
        std::string name;
        int fail_at;
        bool waits;
    };
    const std::vector<Row> rows{
        {"first write, at once", 1, false},
        {"first write, after a wait", 1, true},
        {"second write, at once", 2, false},
        {"second write, after a wait", 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Four full blocks give the copy room to go on past the failing write if it did not stop.
        GInputStream* stream = HarrowickTests::memory_stream(counting_bytes(4 * 8192));
        auto sink = std::make_shared<FailingSink>(row.fail_at, row.waits);
        try {
            await_result(sink->write_stream(stream));
            ADD_FAILURE() << "no error";
        } catch (const IOError& error) {
            EXPECT_EQ(error.error_code(), IOError::Code::CLOSED);
            EXPECT_EQ(error.message(), "sink failure");
        }
        // No write and no read after the failing one.
        EXPECT_EQ(sink->asked, row.fail_at);
        EXPECT_EQ(sink->written, std::vector<size_t>(static_cast<size_t>(row.fail_at - 1), 8192));
        // The stream position shows how far reading went. For fail_at 2 that is 16384 bytes: two
        // reads, one recorded write, and nothing read after the write that failed.
        EXPECT_EQ(g_seekable_tell(G_SEEKABLE(stream)), row.fail_at * 8192);
        g_object_unref(stream);
    }
}

TEST(BufferAsyncOutput, CollectsWritesAndStreamsUntilTaken)
{
    auto output = std::make_shared<BufferAsyncOutput>();
    await_result(output->write(std::make_shared<ByteBuffer>(bytes_of("ab"))));
    await_result(output->write(std::make_shared<ByteBuffer>(bytes_of("cd"))));
    // The two writes are joined in order. Taking the buffer empties it, so the next call sees
    // length 0.
    EXPECT_EQ(output->get_buffer()->to_bytes(), bytes_of("abcd"));
    EXPECT_EQ(output->get_buffer()->get_length(), 0u);

    auto data = counting_bytes(10000);
    GInputStream* stream = HarrowickTests::scripted_stream(data, 3000);
    // Reads of at most 3000 bytes each are collected into the same emptied buffer until all 10000
    // bytes are in it.
    await_result(output->write_stream(stream));
    g_object_unref(stream);
    EXPECT_EQ(output->get_buffer()->to_bytes(), data);
}

} // namespace
