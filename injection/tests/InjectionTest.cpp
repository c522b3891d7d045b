/*
 * Tests how objects made by the container pull in their own dependencies with inject, try_inject
 * and inject_all while they are being constructed, and how a failure inside such a creation
 * travels out to the caller. The fixtures below call these functions in member initialisers or
 * constructors, so resolving them uses the per-thread injection context that a resolution sets up
 * and then clears. Each test registers fixtures in a fresh container and resolves them through a
 * scope. It then checks the ContainerError that comes out, the warnings a LogCapture collects for
 * each injection the error passes through, and the construction tallies.
 */
#include <thread>

#include "Fixtures.hpp"

using namespace Wendrift;
using namespace WendriftTests;
using Quorvale::type_of;

namespace {

// The interface CycleA is aliased to, so the second cycle case reaches CycleA through a type other
// than its own.
class Cyclic : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Cyclic", Quorvale::Object)
};

// Declared ahead because CycleB's constructor names CycleA<false> before CycleA is defined.
template <bool through_interface> class CycleA;

// Asks for CycleA by its own type, or through Cyclic.
template <bool through_interface> class CycleB : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("CycleB", Quorvale::Object)
    CycleB();
    // Held as Object because its requested type differs between the two instantiations: Cyclic
    // when through_interface is true, CycleA<false> otherwise.
    std::shared_ptr<Quorvale::Object> a;
};

// Injects CycleB in a member initialiser, and CycleB's constructor injects back, so resolving
// CycleA re-enters CycleA's own creation before it finishes.
template <bool through_interface> class CycleA : public Cyclic {
public:
    QUORVALE_TYPE("CycleA", Quorvale::Object, Cyclic)
    std::shared_ptr<CycleB<through_interface>> b = inject<CycleB<through_interface>>();
};

// With through_interface false the loop is CycleA<false> => CycleB<false> => CycleA<false>. With
// true, CycleB asks for Cyclic, which the container resolves to CycleA<true> through its alias.
template <bool through_interface>
CycleB<through_interface>::CycleB() : a(inject<std::conditional_t<through_interface, Cyclic, CycleA<false>>>())
{
}

// Its creation always fails, because no test registers Unregistered. This makes it the inner link
// of a two-level failure.
class Middle : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Middle", Quorvale::Object)
    std::shared_ptr<Unregistered> missing = inject<Unregistered>();
};

// Injects Service before Middle, so one Service already exists when Middle fails. The test checks
// that this Service is released together with the failed Outer.
class Outer : public Counted<Outer> {
public:
    QUORVALE_TYPE("Outer", Quorvale::Object)
    std::shared_ptr<Service> service = inject<Service>();
    std::shared_ptr<Middle> middle = inject<Middle>();
};

// Goes on after a failed injection, to see what the rest of its creation gets.
class Stubborn : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Stubborn", Quorvale::Object)
    Stubborn()
    {
        // The error is swallowed, so construction carries on. Each step after this one records
        // what the failure left behind.
        try {
            inject<Unregistered>();
        } catch (const ContainerError&) {
        }
        // Each of these three steps is expected to throw code 0, which codes() lists as
        // not-registered: even resolving the scope itself, through the context, repeats the
        // recorded failure.
        second_inject_code = code_of([] { inject<Service>(); });
        direct_resolution_code = code_of([] { try_get_injection_context()->get_scope()->resolve<Service>(); });
        scope_resolution_code = code_of([] { try_get_injection_context()->get_scope()->resolve<Scope>(); });
        try_inject_gave_nothing = try_inject<Service>() == nullptr;
    }

    // Static because the Stubborn instance never leaves its failed creation, so the test reads the
    // results through the class. The starting values of -1 and false make a step that never ran
    // show up as a mismatch.
    static inline int second_inject_code = -1;
    static inline int direct_resolution_code = -1;
    static inline int scope_resolution_code = -1;
    static inline bool try_inject_gave_nothing = false;

private:
    // Returns the code of a thrown ContainerError, or -1 when step finishes. Any other exception
    // passes through.
    static int code_of(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const ContainerError& error) {
            return error.code();
        }
        return -1;
    }
};

// Unlike EnglishGreeter it has no Counted base, so Greeter is its only non-virtual base.
class FrenchGreeter : public Greeter {
public:
    QUORVALE_TYPE("FrenchGreeter", Quorvale::Object, Greeter)
    std::string greet() const override { return "bonjour"; }
};

// A greeter whose creation fails: it needs what nobody registered.
class BrokenGreeter : public Greeter {
public:
    QUORVALE_TYPE("BrokenGreeter", Quorvale::Object, Greeter)
    std::string greet() const override { return "..."; }
    // No test registers Unregistered, so every creation of this greeter fails.
    std::shared_ptr<Unregistered> missing = inject<Unregistered>();
};

// One of its greeters can fail to build, which shows whether inject_all passes that failure on.
class AllGreeters : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("AllGreeters", Quorvale::Object)
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Greeter>>> all = inject_all<Greeter>();
};

// Each member uses a form that does not throw where nothing fits. inject_all gives an empty
// sequence, and try_inject gives null when the Service cannot be reached from where Greeters is
// created.
class Greeters : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Greeters", Quorvale::Object)
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Greeter>>> all = inject_all<Greeter>();
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Unregistered>>> none = inject_all<Unregistered>();
    std::shared_ptr<Service> service = try_inject<Service>();
};

// Holds the services as the injection functions give them: lots, whose length is known.
class GreeterLots : public virtual Quorvale::Object {
public:
    // Assigning the results to Lot pointers checks that the injection functions return Lots and
    // not just Enumerables.
    QUORVALE_TYPE("GreeterLots", Quorvale::Object)
    std::shared_ptr<Quorvale::Lot<std::shared_ptr<Greeter>>> all = inject_all<Greeter>();
    std::shared_ptr<Quorvale::Lot<std::shared_ptr<Service>>> none = try_inject_all<Service>();
};

} // namespace

// For each case, builds a two-link cycle and checks the error text, which names the chain, and the
// two warnings logged on the way out.
TEST(Injection, ACycleNamesItsChainAndEveryStepWarns)
{
    struct Case {
        const char* name;
        std::function<void(Container&)> register_both;
        std::vector<std::string> warnings;
        std::function<void(Scope&)> resolve_a;
        std::string chain;
    };
    const std::string cycle_message = "Cycle detected during dependency injection: ";
    const Case cases[] = {
        {"by type, through a singleton",
         [](Container& c) {
             // CycleB is a singleton, so the cycle runs through a singleton creation that is still
             // in progress.
             c.register_transient<CycleA<false>>();
             c.register_singleton<CycleB<false>>();
         },
         {"Injection:154: Error thrown while attempting to inject type CycleA into CycleB: ",
          "Injection:154: Error thrown while attempting to inject type CycleB into CycleA: "},
         [](Scope& scope) { scope.resolve<CycleA<false>>(); }, "CycleA => CycleB => CycleA"},
        {"through an interface",
         [](Container& c) {
             // The alias is what the chain string shows as "(as Cyclic)" after the repeated
             // CycleA.
             c.register_transient<CycleA<true>>()->as<Cyclic>();
             c.register_transient<CycleB<true>>();
         },
         {"Injection:154: Error thrown while attempting to inject type Cyclic into CycleB: ",
          "Injection:154: Error thrown while attempting to inject type CycleB into CycleA: "},
         [](Scope& scope) { scope.resolve<CycleA<true>>(); }, "CycleA => CycleB => CycleA (as Cyclic)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto container = Container::create();
        c.register_both(*container);
        auto scope = container->create_scope();
        // Started after registration and scope creation, so only the resolution's warnings are
        // captured.
        LogCapture log;
        const std::string message = cycle_message + c.chain + " ad infinitum.";
        expect_container_error([&] { c.resolve_a(*scope); }, ContainerError::Code::CYCLE_DETECTED, message);
        // One warning per injection the error unwinds through: first CycleB's inject of its
        // dependency, then CycleA's inject of CycleB.
        ASSERT_EQ(log.lines.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(log.lines[i], c.warnings[i] + message);
        // Even after a failure, the context is cleared from this thread.
        EXPECT_EQ(try_get_injection_context(), nullptr);
    }
}

TEST(Injection, TheOutermostResolutionFailsWithTheInnermostError)
{
    auto container = Container::create();
    container->register_transient<Outer>();
    container->register_scoped<Middle>();
    container->register_transient<Service>();
    auto scope = container->create_scope();
    // Tallies taken just before the resolution, so they count only what it creates.
    Tally<Outer> outer;
    Tally<Service> services;
    LogCapture log;
    const std::string missing =
        "Type Unregistered is not registered in the container: Key not found in the category index";
    // The error from Middle's failed inject reaches the caller unchanged, although two creations
    // lie between them.
    expect_container_error([&] { scope->resolve<Outer>(); }, ContainerError::Code::NOT_REGISTERED, missing);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "Injection:154: Error thrown while attempting to inject type Unregistered into Middle: " + missing,
                  "Injection:154: Error thrown while attempting to inject type Middle into Outer: " + missing,
              }));
    // The service injected before the failure went with the failed object.
    EXPECT_EQ(services.made(), 1);
    // One Service was made for Outer and then released when Outer failed.
    EXPECT_EQ(services.alive(), 0);
    // Outer's Counted base was built before its members failed, so it was both made and destroyed
    // and none is left alive.
    EXPECT_EQ(outer.alive(), 0);
    // Nothing failed is cached: the next attempt fails alike.
    expect_container_error([&] { scope->resolve<Middle>(); }, ContainerError::Code::NOT_REGISTERED, missing);
}

TEST(Injection, ARecordedFailureEndsTheRestOfItsCreation)
{
    auto container = Container::create();
    // Service is registered, so Stubborn's later inject<Service> could succeed on its own; it
    // fails only because of the earlier recorded failure.
    container->register_transient<Stubborn>();
    container->register_transient<Service>();
    LogCapture log;
    expect_container_error([&] { container->create_scope()->resolve<Stubborn>(); },
                           ContainerError::Code::NOT_REGISTERED,
                           "Type Unregistered is not registered in the container: Key not found in the category index");
    // Only the first, swallowed injection logs a warning. The later failing steps add no lines.
    EXPECT_EQ(log.lines.size(), 1u);
    // Every later container request inside this creation repeats the recorded failure's code, 0,
    // instead of succeeding.
    EXPECT_EQ(Stubborn::second_inject_code, 0);
    EXPECT_EQ(Stubborn::direct_resolution_code, 0);
    EXPECT_EQ(Stubborn::scope_resolution_code, 0);
    EXPECT_TRUE(Stubborn::try_inject_gave_nothing);
}

TEST(Injection, ARecordedFailureWinsOverTheFactorysOwnError)
{
    auto container = Container::create();
    // The delegate swallows the injection error and then throws an error of its own.
    container->register_transient<Service>([](const std::shared_ptr<Scope>&) -> std::shared_ptr<Service> {
        try {
            inject<Unregistered>();
        } catch (const ContainerError&) {
        }
        throw Quorvale::SequenceError(Quorvale::SequenceError::Code::NO_ELEMENTS, "the factory's own");
    });
    LogCapture log;
    // The recorded NOT_REGISTERED error is what reaches the caller, not the delegate's
    // SequenceError.
    expect_container_error([&] { container->create_scope()->resolve<Service>(); },
                           ContainerError::Code::NOT_REGISTERED,
                           "Type Unregistered is not registered in the container: Key not found in the category index");
}

TEST(Injection, InjectAllAndTryInjectAreQuietWhereNothingIsFound)
{
    auto container = Container::create();
    container->register_transient<EnglishGreeter>()->as<Greeter>();
    container->register_scoped<FrenchGreeter>()->as<Greeter>();
    container->register_scoped<Service>();
    container->register_singleton<Greeters>();
    LogCapture log;
    // Outside any creation, try_inject and try_inject_all return null and an empty sequence
    // instead of ending the process as inject does.
    EXPECT_EQ(try_inject<Service>(), nullptr);
    EXPECT_EQ(try_inject_all<Service>()->count(), 0u);

    // A singleton gets the services that are not scoped, without an error.
    auto greeters = container->create_scope()->resolve<Greeters>();
    ASSERT_EQ(greeters->all->count(), 1u);
    EXPECT_EQ(to_vector(greeters->all)[0]->greet(), "hello");
    EXPECT_EQ(greeters->none->count(), 0u);
    EXPECT_EQ(greeters->service, nullptr);
    // None of these quiet misses logs a warning.
    EXPECT_TRUE(log.lines.empty());

    auto scope = container->create_scope();
    // A local transient registration comes before the container's singleton, so this Greeters is
    // created within the scope and sees the scoped services.
    scope->register_local_transient<Greeters>();
    auto local = scope->resolve<Greeters>();
    EXPECT_EQ(local->all->count(), 2u);
    // try_inject got the scope's own scoped Service, the same instance the scope resolves later.
    EXPECT_EQ(local->service, scope->resolve<Service>());
}

TEST(Injection, ThreadsDoNotSeeEachOthersCreations)
{
    auto container = Container::create();
    std::atomic<int> calls{0};
    std::shared_ptr<Service> from_other_thread;
    // While this thread creates a Service, another creates one too: no cycle.
    container->register_transient<Service>([&](const std::shared_ptr<Scope>& scope) {
        // Only the first call starts the other thread, so the nested resolution does not start a
        // third one. The join happens while this thread is still creating a Service. If the
        // context were shared between threads, the nested request would look like a cycle.
        if (calls++ == 0)
            std::thread([&] { from_other_thread = scope->resolve<Service>(); }).join();
        return std::make_shared<Service>();
    });
    auto service = container->create_scope()->resolve<Service>();
    ASSERT_NE(from_other_thread, nullptr);
    // Service is transient, so each thread gets its own instance.
    EXPECT_NE(from_other_thread, service);
}

TEST(Injection, InjectOutsideACreationEndsTheProcess)
{
    // Each death test runs this test afresh in a child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Before any resolution on this thread, inject ends the process with the plain "not
    // initialised" message.
    EXPECT_DEATH(inject<Service>(), "Injection:110: Injection context has not been initialised");
    auto container = Container::create();
    container->register_transient<Service>();
    container->create_scope()->resolve<Service>();
    // The finished creation left no stack behind on this thread.
    EXPECT_EQ(try_get_injection_context(), nullptr);
    // After a resolution has run on this thread, the message names the thread instead.
    EXPECT_DEATH(inject<Service>(), "Injection:115: Injection context has not been initialised for this thread");
}

TEST(Injection, InjectAllFailsTheCreationLikeInject)
{
    auto container = Container::create();
    container->register_transient<EnglishGreeter>()->as<Greeter>();
    // Registered second, so inject_all meets EnglishGreeter first and then the failing greeter.
    container->register_transient<BrokenGreeter>()->as<Greeter>();
    container->register_transient<AllGreeters>();
    LogCapture log;
    const std::string missing =
        "Type Unregistered is not registered in the container: Key not found in the category index";
    expect_container_error([&] { container->create_scope()->resolve<AllGreeters>(); },
                           ContainerError::Code::NOT_REGISTERED, missing);
    // The inner inject warning comes first, then a separate warning for the inject_all that the
    // failure passed through.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "Injection:154: Error thrown while attempting to inject type Unregistered into BrokenGreeter: " +
                      missing,
                  "Injection:171: Error thrown while attempting to inject all of type Greeter into AllGreeters: " +
                      missing,
              }));
}

TEST(Injection, InjectAllGivesImmutableLots)
{
    auto container = Container::create();
    container->register_transient<EnglishGreeter>()->as<Greeter>();
    container->register_transient<FrenchGreeter>()->as<Greeter>();
    container->register_transient<GreeterLots>();
    auto lots = container->create_scope()->resolve<GreeterLots>();
    EXPECT_EQ(lots->all->get_length(), 2u);
    EXPECT_EQ(lots->none->get_length(), 0u);
    // The concrete type behind the Lot is an ImmutableLot.
    EXPECT_NE(std::dynamic_pointer_cast<Quorvale::ImmutableLot<std::shared_ptr<Greeter>>>(lots->all), nullptr);
    // Outside a creation, try_inject_all still returns a Lot, with a length of zero.
    EXPECT_EQ(try_inject_all<Greeter>()->get_length(), 0u);

    // FrenchGreeter's aliases are its own type plus Greeter, which gives a length of 2.
    std::shared_ptr<Quorvale::ImmutableLot<const Quorvale::Type*>> aliases =
        container->get_registration(Quorvale::type_of<FrenchGreeter>())->get_type_aliases();
    EXPECT_EQ(aliases->get_length(), 2u);
}
