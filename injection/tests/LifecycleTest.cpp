/*
 * Tests how far each Lifecycle shares one instance and what keeps that instance alive. It also
 * checks that a new singleton requested from two threads at once is made only once, and how
 * initialise creates startup services. Each Tally snapshots the construction counters when it is
 * made, so its counts cover only what happens afterwards.
 */
#include <barrier>
#include <chrono>
#include <thread>

#include "Fixtures.hpp"

using namespace Wendrift;
using namespace WendriftTests;
using Quorvale::type_of;

namespace {

// Slow to make, so that two threads asking at once overlap in its creation.
class SlowSingleton : public Counted<SlowSingleton> {
public:
    // The 20 ms sleep in its constructor keeps one creation running long enough for the second
    // thread's request to arrive.
    QUORVALE_TYPE("SlowSingleton", Quorvale::Object)
    SlowSingleton() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
};

class StartupService : public Counted<StartupService>, public Greeter {
public:
    // Also a Greeter, so it can be aliased and reached under a second type.
    QUORVALE_TYPE("StartupService", Quorvale::Object, Greeter)
    std::string greet() const override { return "started"; }
};

class FailingStartup : public virtual Quorvale::Object {
public:
    // Throws a SequenceError rather than a ContainerError, so the test can check that initialise
    // passes other errors on unchanged.
    QUORVALE_TYPE("FailingStartup", Quorvale::Object)
    FailingStartup() { throw Quorvale::SequenceError(Quorvale::SequenceError::Code::NO_ELEMENTS, "cannot start"); }
};

} // namespace

// Expected counts: transient makes three (a, b and d), scoped makes one per scope (two), and
// singleton and startup make one in all.
TEST(Lifecycles, EachSharesItsInstancesAsWidelyAsItSays)
{
    struct Case {
        Lifecycle lifecycle;
        bool same_in_one_scope;
        bool same_across_scopes;
        int made;
    };
    const Case cases[] = {
        {Lifecycle::TRANSIENT, false, false, 3},
        {Lifecycle::SCOPED, true, false, 2},
        {Lifecycle::SINGLETON, true, true, 1},
        {Lifecycle::STARTUP, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(lifecycle_values[static_cast<int>(c.lifecycle)].nick);
        auto container = Container::create();
        container->register_type<Service>(c.lifecycle);
        Tally<Service> tally;
        {
            auto first = container->create_scope();
            auto second = container->create_scope();
            auto a = first->resolve<Service>();
            auto b = first->resolve<Service>();
            auto d = second->resolve<Service>();
            EXPECT_EQ(a == b, c.same_in_one_scope);
            EXPECT_EQ(a == d, c.same_across_scopes);
            EXPECT_EQ(tally.made(), c.made);
        }
        // Scopes own their scoped instances, the container its singletons.
        bool kept_by_container = c.lifecycle == Lifecycle::SINGLETON || c.lifecycle == Lifecycle::STARTUP;
        EXPECT_EQ(tally.alive(), kept_by_container ? 1 : 0);
        // Dropping the container releases its singletons as well.
        container.reset();
        EXPECT_EQ(tally.alive(), 0);
    }
}

TEST(Lifecycles, TwoThreadsAskingForANewSingletonGetOneInstance)
{
    auto container = Container::create();
    container->register_singleton<SlowSingleton>();
    Tally<SlowSingleton> tally;
    std::shared_ptr<SlowSingleton> results[2];
    // Each thread creates its scope before waiting, so the two resolutions begin at the same
    // moment.
    std::barrier start(2);
    auto ask = [&](int i) {
        auto scope = container->create_scope();
        start.arrive_and_wait();
        results[i] = scope->resolve<SlowSingleton>();
    };
    std::thread first(ask, 0), second(ask, 1);
    first.join();
    second.join();
    EXPECT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(tally.made(), 1);
}

TEST(Lifecycles, InitialiseCreatesEachStartupServiceOnce)
{
    auto container = Container::create();
    Tally<StartupService> tally;
    // initialise with nothing registered does nothing.
    container->initialise();

    // Aliased, so the walk meets it under two types.
    container->register_startup<StartupService>()->as<Greeter>();
    container->register_singleton<Service>();
    // register_startup alone creates nothing. Creation waits for initialise.
    EXPECT_EQ(tally.made(), 0);
    container->initialise();
    EXPECT_EQ(tally.made(), 1);
    // A second initialise does not create the service again.
    container->initialise();
    EXPECT_EQ(tally.made(), 1);
    EXPECT_EQ(container->create_scope()->resolve<Greeter>()->greet(), "started");
    EXPECT_EQ(tally.made(), 1);

    // One resolved before start-up is not made again.
    auto early = Container::create();
    early->register_startup<StartupService>();
    // Resolving before initialise creates the instance. This is the second StartupService in the
    // test, so the tally reads 2 afterwards.
    auto instance = early->create_scope()->resolve<StartupService>();
    early->initialise();
    EXPECT_EQ(tally.made(), 2);
    // initialise kept the instance that was resolved earlier.
    EXPECT_EQ(early->create_scope()->resolve<StartupService>(), instance);
}

TEST(Lifecycles, InitialiseStopsAtTheFirstFailureAndCanBeRetried)
{
    auto container = Container::create();
    container->register_startup<FailingStartup>();
    container->register_startup<StartupService>();
    Tally<StartupService> tally;
    try {
        // FailingStartup is registered first. Its SequenceError comes out of initialise unchanged,
        // and StartupService is never reached.
        container->initialise();
        ADD_FAILURE() << "initialise hid the failure";
    } catch (const Quorvale::SequenceError& error) {
        EXPECT_EQ(error.message(), "cannot start");
    }
    EXPECT_EQ(tally.made(), 0);
    // The failed one is not cached; the rest are made on first resolution.
    container->create_scope()->resolve<StartupService>();
    EXPECT_EQ(tally.made(), 1);
    // A retry fails again, because the failed service was not cached.
    EXPECT_THROW(container->initialise(), Quorvale::SequenceError);
}
