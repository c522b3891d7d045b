// The response body queue: chunks copied out one at a time, the writer held at six
// queued chunks, and the end of the connection.

#include <Harrowick/Harrowick.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "MainLoop.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;
using HarrowickTests::run_until;
using Quorvale::DataStructures::ByteBuffer;

namespace {

// Wraps size copies of value in a shared buffer; a size of 0 gives an empty chunk, which the first
// test uses to show that an empty write is never announced or read.
std::shared_ptr<ByteBuffer> bytes(size_t size, uint8_t value = 'x')
{
    return std::make_shared<ByteBuffer>(std::vector<uint8_t>(size, value));
}

// Calls read_chunk with a max-byte buffer until it returns 0 and records each count, so the result
// shows how the queued content was split across reads; an empty queue gives an empty vector.
std::vector<size_t> reads_of(ServerOutput& output, size_t max)
{
    std::vector<uint8_t> buffer(max);
    std::vector<size_t> reads;
    for (size_t copied; (copied = output.read_chunk(buffer)) > 0;)
        reads.push_back(copied);
    return reads;
}

TEST(ServerOutput, EachReadCopiesFromOneChunk)
{
    auto output = std::make_shared<ServerOutput>();
    int announced = 0;
    output->on_new_chunk.connect([&] { ++announced; });
    await_result(output->write(bytes(2500000)));
    await_result(output->write(bytes(0)));
    await_result(output->write(bytes(10)));
    await_result(output->write(bytes(20)));
    // Four writes but three announcements: the zero-byte write raises no on_new_chunk.
    EXPECT_EQ(announced, 3);
    // 2500000 bytes with a 1048576-byte buffer: 1048576, 1048576, then 2500000 - 2097152 = 402848;
    // the read stops at the chunk's end instead of filling up with the 10-byte chunk.
    EXPECT_EQ(reads_of(*output, 1048576), (std::vector<size_t>{1048576, 1048576, 402848, 10, 20}));
}

TEST(ServerOutput, TheSeventhChunkWaitsForTheReader)
{
    auto output = std::make_shared<ServerOutput>();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(output->write(bytes(1, static_cast<uint8_t>('a' + i))).done());
    auto seventh = output->write(bytes(1, 'g'));
    // Even after pending work has run, the seventh write stays unfinished while six chunks are
    // queued.
    HarrowickTests::drain();
    EXPECT_FALSE(seventh.done());

    uint8_t byte = 0;
    // A one-byte read empties the first one-byte chunk, which frees the slot the seventh write
    // waits for.
    ASSERT_EQ(output->read_chunk({&byte, 1}), 1u);
    EXPECT_EQ(byte, 'a');
    ASSERT_TRUE(run_until([&] { return seventh.done(); }));
    // Rethrows if the seventh write failed instead of being accepted.
    seventh.result();
    std::string rest;
    while (output->read_chunk({&byte, 1}) > 0)
        rest += static_cast<char>(byte);
    EXPECT_EQ(rest, "bcdefg");
}

TEST(ServerOutput, TheEndOfTheConnectionFailsTheWaitingWriterAndLaterWrites)
{
    auto output = std::make_shared<ServerOutput>();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(output->write(bytes(1)).done());
    auto waiting = output->write(bytes(1));
    // Closing while a seventh write waits for room.
    output->close();
    const std::string message = "The connection was closed before the response was sent";
    QuorvaleTests::expect_error<IOError>([&] { HarrowickTests::finish(std::move(waiting)).result(); },
                                         IOError::Code::CLOSED, message);
    QuorvaleTests::expect_error<IOError>([&] { await_result(output->write(bytes(1))); }, IOError::Code::CLOSED,
                                         message);
    // The six chunks accepted before close can no longer be read.
    EXPECT_TRUE(reads_of(*output, 16).empty());
}

} // namespace
