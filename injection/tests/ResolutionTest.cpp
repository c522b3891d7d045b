/*
 * Tests how a scope picks registrations and resolves them: which registration wins, how local
 * registrations rank against the container's, how a scope registers itself, how aliases added
 * later take effect, and which errors a failed resolution carries. Most tests also check which
 * instances are cached or released.
 */
#include "Fixtures.hpp"

using namespace Wendrift;
using namespace WendriftTests;
using Quorvale::type_of;

namespace {

std::vector<std::string> names(const std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Named>>>& sequence)
{
    std::vector<std::string> result;
    for (auto& item : to_vector(sequence))
        result.push_back(item->name);
    return result;
}

// Resolves each registration directly, so the order of the registrations shows up as the order of
// the names.
std::vector<std::string> factory_names(Scope& scope, const Registrations& registrations)
{
    std::vector<std::string> result;
    for (auto& registration : to_vector(registrations))
        result.push_back(std::dynamic_pointer_cast<Named>(scope.resolve_registration(registration))->name);
    return result;
}

class Watcher : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Watcher", Quorvale::Object)
    // Weak: a scoped or singleton watcher must not keep the scope or container that
    // caches it.
    std::weak_ptr<Scope> scope = inject<Scope>();
    // Read while the scope is still held by the resolution that creates this Watcher, so lock()
    // yields it.
    Lifecycle scope_lifecycle = scope.lock()->get_scope_lifecycle();
    std::weak_ptr<Container> container = inject<Container>();
};

// A singleton that needs a scoped service.
class NeedsScoped : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("NeedsScoped", Quorvale::Object)
    std::shared_ptr<EnglishGreeter> greeter = inject<EnglishGreeter>();
};

} // namespace

TEST(Resolution, TheFirstRegistrationOfATypeWinsAndAllAreListed)
{
    auto container = Container::create();
    auto first = container->register_transient<Named>(named("first"));
    container->register_transient<Named>(named("second"));
    auto scope = container->create_scope();

    // The first registration of a type is the one get_registration returns and resolve uses.
    EXPECT_EQ(container->get_registration(type_of<Named>()), first);
    EXPECT_EQ(scope->resolve<Named>()->name, "first");
    EXPECT_EQ(names(scope->resolve_all<Named>()), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(factory_names(*scope, container->get_registrations(type_of<Named>())),
              (std::vector<std::string>{"first", "second"}));

    // Local registrations come before the container's.
    scope->register_local_transient<Named>(named("local"));
    EXPECT_EQ(scope->resolve<Named>()->name, "local");
    EXPECT_EQ(factory_names(*scope, scope->get_registrations(type_of<Named>())),
              (std::vector<std::string>{"local", "first", "second"}));
    EXPECT_TRUE(scope->is_locally_registered(type_of<Named>()));
    // Local registrations belong to one scope, so a new scope still gets "first".
    EXPECT_EQ(container->create_scope()->resolve<Named>()->name, "first");
}

TEST(Resolution, AScopesOwnRegistrationIsItsFirstLocalOne)
{
    auto container = Container::create();
    auto scope = container->create_scope();
    auto named_local = scope->register_local_scoped<Named>(named("local"));
    std::weak_ptr<Scope> watched = scope;
    {
        EXPECT_TRUE(scope->is_locally_registered(type_of<Scope>()));
        auto all = to_vector(scope->get_all_registrations());
        // At least three: the scope's own Scope registration, the local Named, and the container's
        // own registrations.
        ASSERT_GE(all.size(), 3u);
        EXPECT_EQ(&all[0]->get_implementation_type(), &type_of<Scope>());
        EXPECT_EQ(all[0]->get_lifecycle(), Lifecycle::SCOPED);
        EXPECT_EQ(all[1], named_local);
        EXPECT_EQ(scope->get_registration(type_of<Scope>()), all[0]);
        EXPECT_EQ(to_vector(scope->get_local_registrations(type_of<Scope>())), (std::vector<std::shared_ptr<Registration>>{all[0]}));
        // Resolving the scope's own registration returns the scope itself.
        EXPECT_EQ(scope->resolve_registration(all[0]), scope);
        EXPECT_EQ(scope->resolve<Scope>(), scope);
        EXPECT_EQ(to_vector(scope->resolve_all<Scope>()), (std::vector<std::shared_ptr<Scope>>{scope}));
    }
    // A transient scope registers itself with the transient lifecycle.
    EXPECT_EQ(container->create_transient_scope()->get_registration(type_of<Scope>())->get_lifecycle(),
              Lifecycle::TRANSIENT);
    // Looked at and resolved, it still leaves the scope to its owner.
    scope.reset();
    named_local.reset();
    // The scope's registration of itself holds no strong reference, so dropping the last outside
    // pointers frees the scope.
    EXPECT_TRUE(watched.expired());
}

TEST(Resolution, AliasesAddedLaterTakeEffectAtOnce)
{
    auto container = Container::create();
    // Fetched before anything is registered. The sequence is read lazily, so later filings show up
    // in it.
    auto greeters = container->get_registrations(type_of<Greeter>());
    auto english = container->register_scoped<EnglishGreeter>();
    // Registering EnglishGreeter files nothing under Greeter until it is aliased.
    EXPECT_EQ(greeters->count(), 0u);
    english->as<Greeter>();
    auto scope = container->create_scope();
    auto greeter = scope->resolve<Greeter>();
    EXPECT_EQ(greeter->greet(), "hello");
    // Scoped, so the instance found under the alias is the same one found under the implementation
    // type.
    EXPECT_EQ(std::dynamic_pointer_cast<EnglishGreeter>(greeter), scope->resolve<EnglishGreeter>());

    // Aliased twice: filed and resolved twice, after what was filed before.
    auto local = scope->register_local_transient<EnglishGreeter>();
    local->as<Greeter>()->as<Greeter>();
    // Local filings stay in the scope. The container's sequence still holds one registration.
    EXPECT_EQ(greeters->count(), 1u);
    // Three: two local filings, one for each as<Greeter> call, plus the container's one.
    EXPECT_EQ(scope->get_registrations(type_of<Greeter>())->count(), 3u);
    EXPECT_EQ(scope->resolve_all<Greeter>()->count(), 3u);
    EXPECT_EQ(scope->get_local_registrations(type_of<Greeter>())->count(), 2u);
}

TEST(Resolution, FailuresCarryTheirCodeAndText)
{
    auto container = Container::create();
    // Service is aliased to Greeter but does not derive from it. The mismatch is found only when
    // an instance is made.
    container->register_transient<Service>()->as<Greeter>();
    container->register_scoped<EnglishGreeter>();
    container->register_singleton<NeedsScoped>();
    auto scope = container->create_scope();
    // A scope created directly with the singleton lifecycle, as used for singleton creations.
    auto singleton_scope = Scope::create(container, Lifecycle::SINGLETON);
    struct Case {
        const char* name;
        std::function<void()> step;
        ContainerError::Code code;
        std::string message;
    };
    const Case cases[] = {
        {"unregistered in the container", [&] { container->get_registration(type_of<Unregistered>()); },
         ContainerError::Code::NOT_REGISTERED,
         "Type Unregistered is not registered in the container: Key not found in the category index"},
        {"unregistered in a scope", [&] { scope->resolve<Unregistered>(); }, ContainerError::Code::NOT_REGISTERED,
         "Type Unregistered is not registered in the container: Key not found in the category index"},
        {"aliased to an interface it does not implement", [&] { scope->resolve<Greeter>(); },
         ContainerError::Code::INCOMPATIBLE_TYPE,
         "Instansiated object has type Service which is incompatible with the requested type Greeter"},
        {"scoped from a singleton scope", [&] { singleton_scope->resolve<EnglishGreeter>(); },
         ContainerError::Code::ILLEGAL_LIFECYCLE_COMBINATION, "Cannot resolve scoped type from a singleton scope"},
        {"scoped injected into a singleton", [&] { scope->resolve<NeedsScoped>(); },
         ContainerError::Code::ILLEGAL_LIFECYCLE_COMBINATION, "Cannot resolve scoped type from a singleton scope"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_container_error(c.step, c.code, c.message);
    }
    // Only the NeedsScoped case fails inside an injection, so it is the only case that logs.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Injection:154: Error thrown while attempting to inject type EnglishGreeter into "
                             "NeedsScoped: Cannot resolve scoped type from a singleton scope",
                         }));
    // get_registrations on an unregistered type gives an empty sequence instead of throwing.
    EXPECT_EQ(to_vector(container->get_registrations(type_of<Unregistered>())).size(), 0u);
    // Resolving a registration directly makes no lifecycle test.
    auto registration = container->get_registration(type_of<EnglishGreeter>());
    // Both calls return the same instance, with no lifecycle error.
    EXPECT_EQ(singleton_scope->resolve_registration(registration), singleton_scope->resolve_registration(registration));
}

TEST(Resolution, ResolveAllStopsAtTheFirstFailureKeepingWhatItCached)
{
    auto container = Container::create();
    // Resolved first, so the scope caches it before Service fails.
    container->register_scoped<EnglishGreeter>()->as<Greeter>();
    container->register_transient<Service>()->as<Greeter>();
    auto scope = container->create_scope();
    Tally<EnglishGreeter> english;
    Tally<Service> services;
    expect_container_error([&] { scope->resolve_all<Greeter>(); }, ContainerError::Code::INCOMPATIBLE_TYPE,
                           "Instansiated object has type Service which is incompatible with the requested type Greeter");
    // The EnglishGreeter made before the failure stays cached in the scope.
    EXPECT_EQ(english.alive(), 1);
    EXPECT_EQ(services.alive(), 0);
    scope->resolve<EnglishGreeter>();
    // A later resolve reuses the cached instance, so only one was ever made.
    EXPECT_EQ(english.made(), 1);
}

TEST(Resolution, ScopeAndContainerResolveToWhereTheCreationRuns)
{
    auto container = Container::create();
    // A transient scope can resolve the container itself, and some registration provides the
    // Container type.
    EXPECT_EQ(container->create_transient_scope()->resolve<Container>(), container);
    EXPECT_TRUE(container->get_all_registrations()->any(
        [](const auto& registration) { return registration->provides(type_of<Container>()); }));

    struct Case {
        Lifecycle lifecycle;
        Lifecycle scope_lifecycle;
    };
    // A transient or scoped Watcher is created in the requesting scope. A singleton or startup
    // Watcher is created in a scope with its own lifecycle.
    const Case cases[] = {
        {Lifecycle::TRANSIENT, Lifecycle::SCOPED},
        {Lifecycle::SCOPED, Lifecycle::SCOPED},
        {Lifecycle::SINGLETON, Lifecycle::SINGLETON},
        {Lifecycle::STARTUP, Lifecycle::STARTUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(lifecycle_values[static_cast<int>(c.lifecycle)].nick);
        auto own = Container::create();
        own->register_type<Watcher>(c.lifecycle);
        // Creates the startup Watcher before any request scope exists.
        own->initialise();
        auto request = own->create_scope();
        auto watcher = request->resolve<Watcher>();
        EXPECT_EQ(watcher->scope_lifecycle, c.scope_lifecycle);
        // The Watcher sees the request scope only when it was created there.
        EXPECT_EQ(watcher->scope.lock() == request, c.scope_lifecycle == Lifecycle::SCOPED);
        EXPECT_EQ(watcher->container.lock(), own);
    }
}

TEST(Resolution, LocalRegistrationsRefuseContainerLifecycles)
{
    LogCapture log;
    auto scope = Container::create()->create_scope();
    // The singleton lifecycle is refused for a local registration. The call returns null, logs the
    // failed check and registers nothing.
    EXPECT_EQ(scope->register_local<Service>(Lifecycle::SINGLETON), nullptr);
    EXPECT_FALSE(scope->is_locally_registered(type_of<Service>()));
    EXPECT_FALSE(scope->is_registered(type_of<Service>()));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Wendrift::Scope::register_local_factory: assertion 'lifecycle != Lifecycle.SINGLETON "
                             "&& lifecycle != Lifecycle.STARTUP' failed",
                         }));
}
