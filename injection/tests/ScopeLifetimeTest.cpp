/*
 * Checks that a request scope, and everything cached in it, is freed once nothing outside holds
 * it, and that a container lives as long as any scope made from it. Router reaches its scope
 * through a weak reference, so its cached instance forms no cycle with the scope. Holder keeps a
 * strong reference instead. Tallies read after each block show whether the instances were
 * destroyed.
 */
#include "Fixtures.hpp"

using namespace Wendrift;
using namespace WendriftTests;
using Quorvale::type_of;

namespace {

class RequestContext : public Counted<RequestContext> {
public:
    QUORVALE_TYPE("RequestContext", Quorvale::Object)
};

// Like a router: made in the request scope, it keeps that scope to resolve from later.
class Router : public Counted<Router>, public Greeter {
public:
    QUORVALE_TYPE("Router", Quorvale::Object, Greeter)
    std::string greet() const override { return scope.lock() ? "routing" : "detached"; }

    // Weak, so the Router cached in the scope does not keep that scope alive; greet turns to
    // "detached" once the scope is gone.
    std::weak_ptr<Scope> scope = inject<Scope>();
    std::shared_ptr<RequestContext> context = inject<RequestContext>();
    std::shared_ptr<Service> service = inject<Service>();
};

// Keeps a strong reference to the scope it was resolved from, unlike Router.
class Holder : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Holder", Quorvale::Object)
    std::shared_ptr<Scope> scope = inject<Scope>();
};

} // namespace

TEST(ScopeLifetime, ARequestScopeIsFreedWithEverythingInItOnceItsOwnerLetsGo)
{
    auto container = Container::create();
    container->register_scoped<Router>()->as<Greeter>();
    container->register_scoped<Service>();
    Tally<Router> routers;
    Tally<Service> services;
    Tally<RequestContext> contexts;
    std::weak_ptr<Scope> watched;
    {
        auto scope = container->create_scope();
        watched = scope;
        auto context = std::make_shared<RequestContext>();
        // The local registration, its later alias and its factory all lead back here.
        scope->register_local_scoped<RequestContext>([context](const std::shared_ptr<Scope>&) { return context; })
            ->as<Quorvale::Object>();
        EXPECT_EQ(scope->resolve<Greeter>()->greet(), "routing");
        EXPECT_EQ(scope->resolve<Router>()->context, context);
        EXPECT_EQ(scope->resolve<Scope>(), scope);
        EXPECT_EQ(routers.alive(), 1);
    }
    // Once the block's handles are gone, nothing else owns the scope, so its cached Router,
    // Service and context go with it.
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(routers.alive(), 0);
    EXPECT_EQ(services.alive(), 0);
    EXPECT_EQ(contexts.alive(), 0);


    // A transient that holds the scope it injected keeps it, and what it caches, alive.
    container->register_transient<Holder>();
    std::shared_ptr<Holder> holder;
    std::shared_ptr<Service> service;
    {
        auto scope = container->create_scope();
        watched = scope;
        service = scope->resolve<Service>();
        holder = scope->resolve<Holder>();
    }
    // The same Service comes back through the held scope, showing that the scope outlived the
    // block along with its cache.
    EXPECT_EQ(holder->scope->resolve<Service>(), service);
    service.reset();
    holder.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(services.alive(), 0);
}

TEST(ScopeLifetime, AContainerIsFreedWithItsSingletons)
{
    Tally<Service> services;
    auto container = Container::create();
    container->register_singleton<Service>();
    auto scope = container->create_scope();
    scope->resolve<Service>();
    EXPECT_EQ(scope->resolve<Container>(), container);
    std::weak_ptr<Container> watched = container;
    container.reset();
    // The scope still holds its container.
    EXPECT_FALSE(watched.expired());
    // Dropping the scope drops the last container reference, and the singleton it held goes too.
    scope.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(services.alive(), 0);
}
