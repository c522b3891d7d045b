#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Quorvale;

namespace {

struct Counted {
    int built_by;
};

int first_source() { return 1; }
int second_source() { return 2; }

std::atomic<int> self_asks{0};
int asks_for_itself()
{
    if (++self_asks > 3)
        return -1; // a cache that recursed would end up here
    return once(&asks_for_itself);
}

void expect_cycle_error(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("asked for that same value"), std::string::npos) << error.what();
    }
}

} // namespace

TEST(KeyedOnce, BuildsOncePerLocationAndType)
{
    int calls = 0;
    auto build = [&] {
        ++calls;
        return std::make_shared<Counted>(Counted{calls});
    };
    for (const int location : {0, -7, 1 << 30}) {
        SCOPED_TRACE(location);
        calls = 0;
        auto first = keyed_once(location, build);
        auto second = keyed_once(location, build);
        EXPECT_EQ(first, second);
        EXPECT_EQ(calls, 1);
    }
    // One location with another value type is another value, not a failed conversion.
    EXPECT_EQ(keyed_once<int>(-7, [] { return 42; }), 42);
    EXPECT_EQ(keyed_once<std::string>(-7, [] { return std::string("text"); }), "text");
    EXPECT_EQ(keyed_once<int>(-7, [] { return 0; }), 42);
}

TEST(Once, KeysOnTheWholeCallable)
{
    // Two closures of one lambda are one callable: the first one's value stays.
    auto closure = [](int value) { return [value] { return value; }; };
    EXPECT_EQ(once(closure(1)), 1);
    EXPECT_EQ(once(closure(2)), 1);
    // Other lambdas and other functions of one signature are other keys.
    EXPECT_EQ(once([] { return 3; }), 3);
    EXPECT_EQ(once([] { return 4; }), 4);
    EXPECT_EQ(once(&first_source), 1);
    EXPECT_EQ(once(&second_source), 2);
}

TEST(Once, KeepsNothingAndFailuresAsTheyAre)
{
    int calls = 0;
    auto nothing = [&] {
        ++calls;
        return std::shared_ptr<Counted>();
    };
    EXPECT_EQ(once(nothing), nullptr);
    EXPECT_EQ(once(nothing), nullptr);
    EXPECT_EQ(calls, 1);

    // A constructor that throws caches nothing: the next request builds again.
    int attempts = 0;
    auto flaky = [&] {
        if (++attempts == 1)
            throw std::runtime_error("not yet");
        return attempts;
    };
    EXPECT_THROW(once(flaky), std::runtime_error);
    EXPECT_EQ(once(flaky), 2);
    EXPECT_EQ(once(flaky), 2);
}

TEST(Once, AConstructorMayAskForOtherValuesButNotItsOwn)
{
    auto inner = [] { return 5; };
    EXPECT_EQ(once([&] { return once(inner) + 1; }), 6);

    expect_cycle_error([] { once(&asks_for_itself); });
    EXPECT_EQ(self_asks.load(), 1);
}

TEST(Once, EightThreadsAtOnceBuildTheValueOnce)
{
    std::atomic<int> calls{0};
    auto slow = [&] {
        ++calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::make_shared<Counted>(Counted{calls.load()});
    };
    std::latch start(8);
    std::vector<std::shared_ptr<Counted>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = keyed_once(9001, slow);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(calls.load(), 1);
    for (const auto& value : seen)
        EXPECT_EQ(value, seen[0]);
}

TEST(Once, ConstructorsWaitingForEachOtherOnTwoThreadsFailInsteadOfDeadlocking)
{
    // Each constructor starts, waits until the other has started, then asks for the
    // other's value: neither can finish first.
    std::latch both_building(2);
    auto crossed = [&](int own, int other) {
        return [&, own, other] {
            return keyed_once<int>(own, [&, other] {
                both_building.arrive_and_wait();
                return keyed_once<int>(other, [] { return 0; });
            });
        };
    };
    std::atomic<int> failures{0};
    std::atomic<int> successes{0};
    auto run = [&](std::function<int()> ask) {
        try {
            ask();
            ++successes;
        } catch (const std::logic_error&) {
            ++failures;
        }
    };
    std::thread first(run, crossed(-100, -101));
    std::thread second(run, crossed(-101, -100));
    first.join();
    second.join();
    // The thread that would close the cycle fails; its value is dropped, so the other
    // builds that value itself and finishes.
    EXPECT_EQ(failures.load(), 1);
    EXPECT_EQ(successes.load(), 1);
}
