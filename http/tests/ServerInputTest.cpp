// The request body queue: order, waiting for blocks, the end of the upload, and the two
// endings (discarded, closed).

#include <Harrowick/Harrowick.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "MainLoop.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;
using HarrowickTests::finish;
using HarrowickTests::run_until;

namespace {

// Hands the text's bytes to the queue as a span.
void write(ServerInput& input, std::string_view text)
{
    input.write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A null block maps to nullopt, so the end of the body is kept apart from an empty block.
std::optional<std::string> text_of(const std::shared_ptr<Quorvale::BinaryData>& block)
{
    if (!block)
        return std::nullopt;
    return block->to_raw_string(false);
}

TEST(ServerInput, BlocksComeOutInOrderEachOnceWhicheverReadTakesThem)
{
    auto input = std::make_shared<ServerInput>();
    write(*input, "one");
    write(*input, "");
    write(*input, "two");
    write(*input, "three");
    // 3 + 0 + 3 + 5 = 11. The empty write adds no bytes, and the reads that follow never see it as
    // a block.
    EXPECT_EQ(input->get_queued_bytes(), 11u);
    EXPECT_EQ(text_of(input->peek()), "one");
    // peek leaves the block queued, so a second peek sees the same one.
    EXPECT_EQ(text_of(input->peek()), "one");

    EXPECT_EQ(text_of(await_result(input->read())), "one");
    EXPECT_EQ(text_of(await_result(input->read())), "two");
    input->complete();
    // After complete, read_all returns what is left; once the queue is drained it gives an empty
    // block, and read gives null.
    EXPECT_EQ(text_of(await_result(input->read_all())), "three");
    EXPECT_EQ(text_of(await_result(input->read_all())), "");
    EXPECT_EQ(await_result(input->read()), nullptr);
}

TEST(ServerInput, ReadOfACompletedEmptyBodyFinishesAtOnce)
{
    auto input = std::make_shared<ServerInput>();
    input->complete();
    auto read = input->read();
    // A read on a completed, empty body finishes at once, before the main loop runs.
    ASSERT_TRUE(read.done());
    EXPECT_EQ(read.result(), nullptr);
}

TEST(ServerInput, ReadersWaitForABlockOrTheEndOfTheUpload)
{
    auto input = std::make_shared<ServerInput>();
    auto read = input->read();
    auto read_all = input->read_all();
    HarrowickTests::drain();
    EXPECT_FALSE(read.done());

    write(*input, "first");
    ASSERT_TRUE(run_until([&] { return read.done(); }));
    EXPECT_EQ(text_of(read.result()), "first");

    write(*input, "second");
    HarrowickTests::drain();
    // read_all keeps waiting while the body is still open, even with "second" already queued, and
    // finishes only after complete.
    EXPECT_FALSE(read_all.done());
    input->complete();
    ASSERT_TRUE(run_until([&] { return read_all.done(); }));
    EXPECT_EQ(text_of(read_all.result()), "second");
}

TEST(ServerInput, TakingBlocksAnnouncesRoom)
{
    auto input = std::make_shared<ServerInput>();
    int announced = 0;
    input->on_taken.connect([&] { ++announced; });
    write(*input, "abc");
    await_result(input->read());
    // Taking one block announces room once and leaves the queue empty.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(input->get_queued_bytes(), 0u);
}

TEST(ServerInput, EndingsFailWaitingAndLaterReads)
{
    struct Row {
        std::string name;
        // A pointer to member, so one loop can run both endings.
        void (ServerInput::*ending)();
        std::string message;
    };
    const std::vector<Row> rows{
        {"closed", &ServerInput::close, "The connection was closed before the request body was read"},
        {"discarded", &ServerInput::discard, "The request body was discarded after the response was made"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto input = std::make_shared<ServerInput>();
        auto waiting = input->read();
        write(*input, "lost");
        write(*input, "lost too");
        ((*input).*row.ending)();
        write(*input, "dropped");
        // The ending drops the bytes already queued, and the write made after it is not queued
        // either.
        EXPECT_EQ(input->get_queued_bytes(), 0u);
        // The waiting reader was woken by the first block but resumes after the ending.
        QuorvaleTests::expect_error<IOError>([&] { finish(std::move(waiting)).result(); }, IOError::Code::CLOSED,
                                             row.message);
        // Reads started after the ending fail at once with the same code and the ending's own
        // message.
        QuorvaleTests::expect_error<IOError>([&] { await_result(input->read()); }, IOError::Code::CLOSED,
                                             row.message);
        QuorvaleTests::expect_error<IOError>([&] { await_result(input->read_all()); }, IOError::Code::CLOSED,
                                             row.message);
    }
}

} // namespace
