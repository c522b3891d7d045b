/*
 * Exercises the setters of Registration, Scope and InjectionContext. Each setter notifies only on
 * a real change, and new values steer later resolutions. Null or looping values are refused with
 * one logged critical while the old value stays. Table-driven cases pair a change with a check, so
 * one loop covers every setter.
 */
#include "Fixtures.hpp"

using namespace Wendrift;
using namespace WendriftTests;
using Quorvale::type_of;

namespace {

class PoliteGreeter : public EnglishGreeter {
public:
    QUORVALE_TYPE("PoliteGreeter", EnglishGreeter)
    std::string greet() const override { return "good day"; }
};

using Types = std::vector<const Quorvale::Type*>;

} // namespace

TEST(Setters, ARegistrationNotifiesOnlyAChange)
{
    const auto factory = ObjectFactory::of<EnglishGreeter>();
    // One setter under test: the accessor that yields its change signal, the change to apply, and
    // a check that the change took.
    struct Case {
        const char* name;
        Quorvale::Signal<>& (Registration::*signal)();
        std::function<void(Registration&)> change;
        std::function<bool(const Registration&)> changed;
    };
    const Case cases[] = {
        {"implementation type", &Registration::notify_implementation_type,
         [](Registration& r) { r.set_implementation_type<PoliteGreeter>(); },
         [](const Registration& r) { return &r.get_implementation_type() == &type_of<PoliteGreeter>(); }},
        {"lifecycle", &Registration::notify_lifecycle, [](Registration& r) { r.set_lifecycle(Lifecycle::SINGLETON); },
         [](const Registration& r) { return r.get_lifecycle() == Lifecycle::SINGLETON; }},
        {"factory", &Registration::notify_factory, [&factory](Registration& r) { r.set_factory(factory); },
         [&factory](const Registration& r) { return r.get_factory() == factory; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh transient registration for each case, so each change starts from values that
        // differ from the new ones.
        auto registration =
            Registration::create<EnglishGreeter>(ObjectFactory::of<EnglishGreeter>(), Lifecycle::TRANSIENT);
        int notified = 0;
        // Calls the member-function pointer to reach this case's signal, then counts each
        // emission.
        auto connection = ((*registration).*c.signal)().connect([&notified] { ++notified; });
        c.change(*registration);
        EXPECT_TRUE(c.changed(*registration));
        EXPECT_EQ(notified, 1);
        // The same value again is no change.
        c.change(*registration);
        EXPECT_EQ(notified, 1);
    }
}

TEST(Setters, ARegistrationsNewValuesTakeEffectAtItsNextResolution)
{
    auto container = Container::create();
    auto registration = container->register_transient<EnglishGreeter>()->as<Greeter>();
    auto scope = container->create_scope();
    EXPECT_NE(scope->resolve<Greeter>(), scope->resolve<Greeter>());

    // Switching to singleton takes effect at once: a second, separate scope gets the very instance
    // this one just resolved.
    registration->set_lifecycle(Lifecycle::SINGLETON);
    auto singleton = scope->resolve<Greeter>();
    EXPECT_EQ(container->create_scope()->resolve<Greeter>(), singleton);

    registration->set_lifecycle(Lifecycle::TRANSIENT);
    // Factory and implementation type are set apart; the resolution below goes through the new
    // factory and reports PoliteGreeter as its type.
    registration->set_factory(ObjectFactory::of<PoliteGreeter>());
    registration->set_implementation_type<PoliteGreeter>();
    EXPECT_EQ(scope->resolve<Greeter>()->greet(), "good day");
    EXPECT_EQ(scope->resolve_registration(registration)->get_type().name(), "PoliteGreeter");
    // The former implementation type stays a service type, under which the registration is
    // still filed; nothing files it under the new one.
    EXPECT_EQ(to_vector(registration->get_type_aliases()),
              (Types{&type_of<PoliteGreeter>(), &type_of<Greeter>(), &type_of<EnglishGreeter>()}));
    // Being still filed under EnglishGreeter, the registration answers for that type and resolves
    // it through the new factory.
    EXPECT_TRUE(registration->provides(type_of<EnglishGreeter>()));
    EXPECT_EQ(scope->resolve<EnglishGreeter>()->greet(), "good day");
    EXPECT_FALSE(container->is_registered(type_of<PoliteGreeter>()));

    // A former alias made the implementation type is listed once, first.
    registration->set_implementation_type<Greeter>();
    // Starting from PoliteGreeter, Greeter, EnglishGreeter: Greeter moves to the front and is not
    // repeated, and the displaced PoliteGreeter goes to the end.
    EXPECT_EQ(to_vector(registration->get_type_aliases()),
              (Types{&type_of<Greeter>(), &type_of<EnglishGreeter>(), &type_of<PoliteGreeter>()}));
}

TEST(Setters, AScopesContainerAndLifecycleDecideItsLaterResolutions)
{
    auto container = Container::create();
    container->register_scoped<Service>();
    container->register_transient<Named>(named("first"));
    auto scope = container->create_scope();
    auto service = scope->resolve<Service>();

    auto other = Container::create();
    other->register_transient<Named>(named("other"));
    // Later resolutions look registrations up in the new container, so Named now comes from
    // other's registration.
    scope->set_container(other);
    EXPECT_EQ(scope->get_container(), other);
    EXPECT_EQ(scope->resolve<Named>()->name, "other");
    // The scoped instance cached before stays the scope's.
    EXPECT_EQ(scope->resolve_registration(container->get_registration(type_of<Service>())), service);

    scope->set_scope_lifecycle(Lifecycle::SINGLETON);
    EXPECT_EQ(scope->get_scope_lifecycle(), Lifecycle::SINGLETON);
    // A scoped Service registration now in other reaches the lifecycle check, which refuses scoped
    // types in a scope made singleton.
    other->register_scoped<Service>();
    expect_container_error([&] { scope->resolve<Service>(); }, ContainerError::Code::ILLEGAL_LIFECYCLE_COMBINATION,
                           "Cannot resolve scoped type from a singleton scope");
    // The scope's own registration keeps the lifecycle the scope was made with.
    EXPECT_EQ(scope->get_registration(type_of<Scope>())->get_lifecycle(), Lifecycle::SCOPED);
}

TEST(Setters, AContextsChainIsTheOneItWasGiven)
{
    auto container = Container::create();
    auto scope = container->create_scope();
    auto outer_registration = Registration::create<Service>(ObjectFactory::of<Service>(), Lifecycle::TRANSIENT);
    auto inner_registration = Registration::create<Named>(ObjectFactory::of<Service>(), Lifecycle::TRANSIENT);
    auto outer = std::make_shared<InjectionContext>(scope, type_of<Service>(), outer_registration, nullptr);
    auto inner = std::make_shared<InjectionContext>(scope, type_of<Named>(), inner_registration, nullptr);
    // Each context is made with no previous one, so the inner chain holds only its own
    // registration.
    EXPECT_FALSE(inner->stack_contains(*outer_registration));

    inner->set_previous_context(outer);
    EXPECT_EQ(inner->get_previous_context(), outer);
    EXPECT_TRUE(inner->stack_contains(*outer_registration));

    // stack_contains reads each linked context's current registration, so swapping outer's
    // registration takes outer_registration off inner's stack.
    outer->set_registration(inner_registration);
    EXPECT_FALSE(inner->stack_contains(*outer_registration));
    inner->set_requested_type(type_of<Quorvale::Object>());
    EXPECT_EQ(&inner->get_requested_type(), &type_of<Quorvale::Object>());
    // Both the requested type and the scope can be replaced after construction; any non-null
    // scope, here a transient one, is accepted.
    auto other_scope = container->create_transient_scope();
    inner->set_scope(other_scope);
    EXPECT_EQ(inner->get_scope(), other_scope);
}

TEST(Setters, MissingOrLoopingValuesAreRefusedWithACritical)
{
    auto container = Container::create();
    auto scope = container->create_scope();
    auto registration = Registration::create<Service>(ObjectFactory::of<Service>(), Lifecycle::TRANSIENT);
    const auto factory = registration->get_factory();
    auto outer = std::make_shared<InjectionContext>(scope, type_of<Service>(), registration, nullptr);
    // inner already points back to outer, so making outer's previous context inner would close a
    // loop.
    auto inner = std::make_shared<InjectionContext>(scope, type_of<Service>(), registration, outer);
    struct Case {
        std::string line;
        std::function<void()> refused;
        std::function<bool()> unchanged;
    };
    // Each case names the single critical line expected and a check that the refused setter left
    // its value as it was.
    const Case cases[] = {
        {"Wendrift::Registration::set_factory: assertion 'factory != NULL' failed",
         [&] { registration->set_factory(nullptr); }, [&] { return registration->get_factory() == factory; }},
        {"Wendrift::Scope::set_container: assertion 'container != NULL' failed", [&] { scope->set_container(nullptr); },
         [&] { return scope->get_container() == container; }},
        {"Wendrift::InjectionContext::set_registration: assertion 'registration != NULL' failed",
         [&] { outer->set_registration(nullptr); }, [&] { return outer->get_registration() == registration; }},
        {"Wendrift::InjectionContext::set_scope: assertion 'scope != NULL' failed", [&] { outer->set_scope(nullptr); },
         [&] { return outer->get_scope() == scope; }},
        {"Wendrift::InjectionContext::set_previous_context: assertion 'previous_context does not enclose self' failed",
         [&] { outer->set_previous_context(inner); }, [&] { return outer->get_previous_context() == nullptr; }},
        {"Wendrift::InjectionContext::set_previous_context: assertion 'previous_context does not enclose self' failed",
         [&] { outer->set_previous_context(outer); }, [&] { return outer->get_previous_context() == nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Captured per case, so each case is compared with its own line alone.
        LogCapture log;
        c.refused();
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
        EXPECT_TRUE(c.unchanged());
    }
}
