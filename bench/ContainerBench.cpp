// Resolving services of each lifecycle through a scope, against making the same object
// with std::make_shared.

#include <benchmark/benchmark.h>

#include <Wendrift/Wendrift.hpp>

namespace {

// An empty type, so resolving it measures the container's own work rather than construction.
class Plain : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Plain", Quorvale::Object)
};

class Interface : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Interface", Quorvale::Object)
};

// Used through Interface in the alias and resolve-all benchmarks, and directly as the injected
// singleton.
class Implementation : public Interface {
public:
    QUORVALE_TYPE("Implementation", Interface)
};

// Made through the container, it injects one singleton.
class WithDependency : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("WithDependency", Quorvale::Object)
    std::shared_ptr<Implementation> dependency = Wendrift::inject<Implementation>();
};

// Baseline for the resolves: the same object made with std::make_shared.
void MakeShared(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_shared<Plain>());
}
BENCHMARK(MakeShared);

void ResolveTransient(benchmark::State& state)
{
    // Container and scope are set up before the loop; only resolve is timed.
    auto container = Wendrift::Container::create();
    container->register_transient<Plain>();
    auto scope = container->create_scope();
    for (auto _ : state)
        benchmark::DoNotOptimize(scope->resolve<Plain>());
}
BENCHMARK(ResolveTransient);

void ResolveTransientInjectingASingleton(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    // Both registrations come before the first resolve, so their order does not matter here.
    container->register_transient<WithDependency>();
    container->register_singleton<Implementation>();
    auto scope = container->create_scope();
    for (auto _ : state)
        benchmark::DoNotOptimize(scope->resolve<WithDependency>());
}
BENCHMARK(ResolveTransientInjectingASingleton);

void ResolveScoped(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    // Repeated resolves run in one scope, unlike RequestScope, which makes a scope per iteration.
    container->register_scoped<Plain>();
    auto scope = container->create_scope();
    for (auto _ : state)
        benchmark::DoNotOptimize(scope->resolve<Plain>());
}
BENCHMARK(ResolveScoped);

void ResolveSingleton(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    container->register_singleton<Plain>();
    auto scope = container->create_scope();
    for (auto _ : state)
        benchmark::DoNotOptimize(scope->resolve<Plain>());
}
BENCHMARK(ResolveSingleton);

void ResolveSingletonThroughAlias(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    // Registered as Implementation and exposed as Interface; the loop asks for Interface.
    container->register_singleton<Implementation>()->as<Interface>();
    auto scope = container->create_scope();
    for (auto _ : state)
        benchmark::DoNotOptimize(scope->resolve<Interface>());
}
BENCHMARK(ResolveSingletonThroughAlias);

// A request's components: four scoped services under one interface, made and collected in
// a new scope.
void ResolveAllInARequestScope(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    // Four registrations of the same type under Interface, which resolve_all_list collects.
    for (int i = 0; i < 4; ++i)
        container->register_scoped<Implementation>()->as<Interface>();
    for (auto _ : state) {
        // A new scope per iteration, so the four scoped services are made again each time.
        auto scope = container->create_scope();
        benchmark::DoNotOptimize(scope->resolve_all_list<Interface>());
    }
}
BENCHMARK(ResolveAllInARequestScope);

// What a router does: a transient that injects the scope it is made in.
class InjectsItsScope : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("InjectsItsScope", Quorvale::Object)
    std::weak_ptr<Wendrift::Scope> scope = Wendrift::inject<Wendrift::Scope>();
};

void ResolveTransientInjectingItsScope(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    container->register_transient<InjectsItsScope>();
    auto scope = container->create_scope();
    for (auto _ : state)
        benchmark::DoNotOptimize(scope->resolve<InjectsItsScope>());
}
BENCHMARK(ResolveTransientInjectingItsScope);

// One request: a new scope, one scoped service in it, then the scope is released.
void RequestScope(benchmark::State& state)
{
    auto container = Wendrift::Container::create();
    container->register_scoped<Plain>();
    for (auto _ : state) {
        // The scope is released at the end of each iteration, so its teardown is timed too.
        auto scope = container->create_scope();
        benchmark::DoNotOptimize(scope->resolve<Plain>());
    }
}
BENCHMARK(RequestScope);

} // namespace
