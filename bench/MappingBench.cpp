// What mapping costs: a once-cache hit, a property mapper's two directions against the
// same work written by hand, and a value mapper's lookups against a standard map.

#include <benchmark/benchmark.h>

#include <Quorvale/Quorvale.hpp>

#include <memory>
#include <string>
#include <unordered_map>

namespace {

using namespace Quorvale;
using namespace Quorvale::Mapping;

// The mapped type: one string and two ints, each read and written through the lambdas in
// describe_point.
struct Point {
    std::string label;
    int x = 0;
    int y = 0;
};

// Registers each field under a name with a getter and a setter. The calls chain through the
// pointer each map returns, and this same function is passed to build_for wherever a mapper is
// made here.
void describe_point(PropertyMapperBuilder<Point>& builder)
{
    builder.map("label", [](Point& p) { return p.label; }, [](Point& p, const std::string& v) { p.label = v; })
        ->map("x", [](Point& p) { return p.x; }, [](Point& p, int v) { p.x = v; })
        ->map("y", [](Point& p) { return p.y; }, [](Point& p, int v) { p.y = v; });
}

// Fixed values, so each benchmark maps the same three fields with the same contents.
std::shared_ptr<Point> point()
{
    auto p = std::make_shared<Point>();
    p->label = "origin";
    p->x = 3;
    p->y = 4;
    return p;
}

void OnceHit(benchmark::State& state)
{
    auto build = [] { return std::make_shared<Point>(); };
    // Called once before timing, so each timed call repeats an earlier call with the same build
    // lambda.
    once(build);
    for (auto _ : state)
        benchmark::DoNotOptimize(once(build));
}
BENCHMARK(OnceHit);

void BuildForHit(benchmark::State& state)
{
    // The same function pointer is passed on each iteration, so every timed call after the first
    // repeats an earlier build_for.
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyMapper<Point>::build_for(&describe_point));
}
BENCHMARK(BuildForHit);

void MapFrom(benchmark::State& state)
{
    // Built outside the loop so that only map_from is timed.
    auto mapper = PropertyMapper<Point>::build_for(&describe_point);
    auto p = point();
    for (auto _ : state)
        benchmark::DoNotOptimize(mapper->map_from(p));
}
BENCHMARK(MapFrom);

void MapFromByHand(benchmark::State& state)
{
    auto p = point();
    for (auto _ : state) {
        // The hand-written counterpart of map_from: a new dictionary on each iteration, with the
        // three fields set under the names describe_point uses.
        auto properties = std::make_shared<DataStructures::PropertyDictionary>();
        properties->set_native("label", p->label);
        properties->set_native("x", p->x);
        properties->set_native("y", p->y);
        benchmark::DoNotOptimize(properties);
    }
}
BENCHMARK(MapFromByHand);

void Materialise(benchmark::State& state)
{
    auto mapper = PropertyMapper<Point>::build_for(&describe_point);
    // Produced by the mapper itself, so every name that materialise reads is present.
    auto properties = mapper->map_from(point());
    for (auto _ : state)
        benchmark::DoNotOptimize(mapper->materialise(properties));
}
BENCHMARK(Materialise);

void MaterialiseByHand(benchmark::State& state)
{
    auto properties = PropertyMapper<Point>::build_for(&describe_point)->map_from(point());
    for (auto _ : state) {
        auto p = std::make_shared<Point>();
        // Each get is followed by as<T> with the type the field was mapped with.
        p->label = properties->get("label")->as<std::string>();
        p->x = properties->get("x")->as<int>();
        p->y = properties->get("y")->as<int>();
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(MaterialiseByHand);

void ValueMapperLookup(benchmark::State& state)
{
    // Three pairs, looked up in both directions below: 2 gives "two" and "two" gives 2.
    auto mapper = std::make_shared<ValueMapperBuilder<int, std::string>>()
                      ->map(1, "one")
                      ->map(2, "two")
                      ->map(3, "three")
                      ->build();
    const std::string two = "two";
    for (auto _ : state) {
        benchmark::DoNotOptimize(mapper->map_from(2));
        benchmark::DoNotOptimize(mapper->materialise(two));
    }
}
BENCHMARK(ValueMapperLookup);

void StandardMapLookup(benchmark::State& state)
{
    // Two maps, one per direction, because an unordered_map looks up only by key.
    const std::unordered_map<int, std::string> words{{1, "one"}, {2, "two"}, {3, "three"}};
    const std::unordered_map<std::string, int> numbers{{"one", 1}, {"two", 2}, {"three", 3}};
    const std::string two = "two";
    for (auto _ : state) {
        benchmark::DoNotOptimize(words.at(2));
        benchmark::DoNotOptimize(numbers.at(two));
    }
}
BENCHMARK(StandardMapLookup);

} // namespace
