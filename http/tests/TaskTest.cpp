// Tasks: eager start, ordering, errors, and resumption on the main context.

#include <Harrowick/Harrowick.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MainLoop.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;
using HarrowickTests::drain;
using HarrowickTests::run_until;

namespace {

// A wait that always goes through the main context.
Task<void> next_iteration() { co_await detail::ResumeOnMain{}; }

// Records its start, waits one main-context turn, then records its end and returns value.
Task<int> leaf(std::vector<std::string>& trace, int value)
{
    trace.push_back("leaf " + std::to_string(value) + " starts");
    co_await next_iteration();
    trace.push_back("leaf " + std::to_string(value) + " ends");
    co_return value;
}

Task<int> middle(std::vector<std::string>& trace)
{
    trace.push_back("middle starts");
    // The second leaf starts only after the first has finished, as the trace below shows.
    int first = co_await leaf(trace, 1);
    int second = co_await leaf(trace, 2);
    trace.push_back("middle ends");
    co_return first + second;
}

Task<std::string> top(std::vector<std::string>& trace)
{
    trace.push_back("top starts");
    int sum = co_await middle(trace);
    trace.push_back("top ends");
    co_return "sum " + std::to_string(sum);
}

TEST(Task, ChainOfAwaitingTasksCompletesInOrder)
{
    std::vector<std::string> trace;
    // Calling top runs it at once, through middle, into leaf 1 until leaf 1's first suspension.
    auto task = top(trace);
    // Eager: everything up to the first wait has run already.
    EXPECT_EQ(trace, (std::vector<std::string>{"top starts", "middle starts", "leaf 1 starts"}));
    EXPECT_FALSE(task.done());

    // 1 + 2 gives "sum 3"; the trace then shows every step after the waits, in order.
    EXPECT_EQ(await_result(std::move(task)), "sum 3");
    EXPECT_EQ(trace, (std::vector<std::string>{"top starts", "middle starts", "leaf 1 starts", "leaf 1 ends",
                                               "leaf 2 starts", "leaf 2 ends", "middle ends", "top ends"}));
}

Task<void> thrower()
{
    co_await next_iteration();
    throw IOError(IOError::Code::NOT_SUPPORTED, "deep failure");
}
// Only passes the error on; level_one never reaches its co_return.
Task<void> level_two() { co_await thrower(); }
Task<int> level_one()
{
    co_await level_two();
    co_return 1;
}

TEST(Task, ErrorThreeLevelsDownReachesTheTopAwaiterIntact)
{
    try {
        await_result(level_one());
        FAIL() << "no error";
    } catch (const IOError& error) {
        // The error arrives with its GIO domain, code and message unchanged after crossing two
        // awaiting tasks.
        EXPECT_EQ(error.domain(), "g-io-error-quark");
        EXPECT_EQ(error.error_code(), IOError::Code::NOT_SUPPORTED);
        EXPECT_EQ(error.message(), "deep failure");
    }
}

TEST(Task, ErrorBeforeTheFirstWaitIsKeptInTheTask)
{
    // Throws before any suspension, so the task is already done when the lambda returns.
    auto task = []() -> Task<int> {
        throw std::runtime_error("at once");
        co_return 0;
    }();
    ASSERT_TRUE(task.done());
    // result() rethrows the stored exception.
    EXPECT_THROW(task.result(), std::runtime_error);
}

Task<void> record_threads(std::thread::id& before, std::thread::id& after)
{
    before = std::this_thread::get_id();
    co_await next_iteration();
    after = std::this_thread::get_id();
}

TEST(Task, RunsOnTheCallingThreadUntilItsFirstWaitThenOnTheMainContext)
{
    std::thread::id before, after;
    std::thread::id worker_id;
    // Optional because the task is made inside the worker thread and must outlive it.
    std::optional<Task<void>> task;
    std::thread worker([&] {
        worker_id = std::this_thread::get_id();
        task.emplace(record_threads(before, after));
    });
    // The worker has ended before the main loop runs, so the part after the wait cannot run on it.
    worker.join();
    EXPECT_EQ(before, worker_id);
    ASSERT_TRUE(run_until([&] { return task->done(); }));
    // The resumed part runs on the thread that runs run_until.
    EXPECT_EQ(after, std::this_thread::get_id());
}

Task<void> await_and_record(Task<void> awaited, std::thread::id& after)
{
    co_await awaited;
    after = std::this_thread::get_id();
}

// The worker plays the polling thread: what it awaits finished there without waiting, is
// still waiting, or waited and finished on the main context before the worker came to it.
TEST(Task, CodeAfterAnAwaitStaysOnItsThreadOnlyWhenNothingWaited)
{
    enum class Awaited { FINISHED_HERE, WAITING, FINISHED_ON_MAIN };
    struct Row {
        std::string name;
        Awaited awaited;
        bool stays_on_worker;
    };
    const std::vector<Row> rows{
        {"finished on the awaiting thread", Awaited::FINISHED_HERE, true},
        {"still waiting", Awaited::WAITING, false},
        {"finished on the main context before the await", Awaited::FINISHED_ON_MAIN, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::thread::id worker_id, after;
        std::optional<Task<void>> awaiting;
        std::atomic<bool> started{false};
        std::thread worker([&] {
            worker_id = std::this_thread::get_id();
            // A task that returns at once, or one that always waits for the main context.
            Task<void> awaited = row.awaited == Awaited::FINISHED_HERE ? []() -> Task<void> { co_return; }()
                                                                        : next_iteration();
            // Spins until the main thread's run_until has finished the awaited task, so it is done
            // before the await but finished elsewhere.
            if (row.awaited == Awaited::FINISHED_ON_MAIN)
                while (!awaited.done())
                    std::this_thread::yield();
            awaiting.emplace(await_and_record(std::move(awaited), after));
            started = true;
        });
        // Checking started first keeps awaiting from being read before the worker emplaces it.
        ASSERT_TRUE(run_until([&] { return started && awaiting->done(); }));
        worker.join();
        // Only a task that finished on the worker's own thread keeps the code after the await
        // there.
        EXPECT_EQ(after, row.stays_on_worker ? worker_id : std::this_thread::get_id());
    }
}

// Completed by a write from another thread: the reader resumes on the main context.
Task<std::string> read_text(std::shared_ptr<ServerInput> input, std::thread::id& resumed_on)
{
    auto block = co_await input->read();
    resumed_on = std::this_thread::get_id();
    co_return block->to_raw_string(false);
}

Task<std::string> await_reader(std::shared_ptr<ServerInput> input, std::thread::id& reader_thread,
                               std::thread::id& awaiter_thread)
{
    auto text = co_await read_text(std::move(input), reader_thread);
    awaiter_thread = std::this_thread::get_id();
    co_return text;
}

TEST(Task, CompletedFromAnotherThreadResumesItsAwaiterOnTheMainThread)
{
    auto input = std::make_shared<ServerInput>();
    std::thread::id reader_thread, awaiter_thread;
    std::atomic<bool> started{false};
    std::string text;
    bool finished = false;
    // The callback receives the finished task and takes its result.
    spawn<std::string>(await_reader(input, reader_thread, awaiter_thread), [&](Task<std::string>& task) {
        text = task.result();
        finished = true;
    });
    std::thread writer([&] {
        while (!started)
            std::this_thread::yield();
        const uint8_t bytes[] = {'h', 'i'};
        // Waits for started, so the write comes after spawn has set the reader waiting on the
        // input.
        input->write(bytes);
    });
    // Set only after spawn returns, when the reader already waits on the input.
    started = true;
    ASSERT_TRUE(run_until([&] { return finished; }));
    writer.join();
    EXPECT_EQ(text, "hi");
    // The write happens on the writer thread, yet both the reader and its awaiter continue on the
    // main thread.
    EXPECT_EQ(reader_thread, std::this_thread::get_id());
    EXPECT_EQ(awaiter_thread, std::this_thread::get_id());
}

TEST(Task, SpawnCallsBackOnTheMainContextEvenWhenTheTaskNeverWaited)
{
    bool called = false;
    std::thread::id callback_thread;
    std::thread spawner([&] {
        // The task has already finished when spawn is called, yet its callback still waits for the
        // main context.
        spawn<int>([]() -> Task<int> { co_return 7; }(), [&](Task<int>& task) {
            EXPECT_EQ(task.result(), 7);
            callback_thread = std::this_thread::get_id();
            called = true;
        });
        // Never before spawn returns.
        EXPECT_FALSE(called);
    });
    spawner.join();
    ASSERT_TRUE(run_until([&] { return called; }));
    EXPECT_EQ(callback_thread, std::this_thread::get_id());
}

// Counts live instances; the copy constructor counts too, so copies cannot throw off the tally.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

Task<void> holds_a_counted()
{
    Counted held;
    co_await next_iteration();
}

TEST(Task, DroppedWhileRunningItFinishesAndFreesItself)
{
    {
        // The frame holds one Counted while it waits for the main context.
        auto task = holds_a_counted();
        EXPECT_EQ(Counted::alive, 1);
    }
    // Dropping the handle leaves the suspended frame alive with its Counted.
    EXPECT_EQ(Counted::alive, 1);
    drain();
    // Once pending work has run, the coroutine finishes and its frame and Counted are freed.
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
