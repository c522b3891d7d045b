// where → select → aggregate over a million integers, against a hand-written loop, a
// std::ranges pipeline (given the functions, as pointers, and given lambdas) and a
// range-v3 pipeline behind its type-erased any_view, doing the same work in the same run. The query runs over the library's array wrapper and
// vector and over sequences of the benchmark's own.

#include <benchmark/benchmark.h>

#include "NumberSequence.hpp"

#include <range/v3/view/any_view.hpp>
#include <range/v3/view/filter.hpp>
#include <range/v3/view/transform.hpp>

#include <cstdint>
#include <memory>
#include <ranges>
#include <vector>

namespace {

using namespace Quorvale;

constexpr int64_t item_count = 1'000'000;

bool keep(int x)
{
    return x % 3 != 0;
}
int64_t weigh(int x)
{
    return int64_t{x} * 2 + 1;
}

// An in-memory sequence that iterates by walking its vector, as in-memory structures
// may; its tracker serves the passes that need one.
class WalkedNumbers : public QuorvaleBench::NumberSequence {
public:
    using NumberSequence::NumberSequence;
    bool iterate_if(const PredicateDelegate<int>& handler) override
    {
        for (int item : items()) {
            if (!handler(item))
                return false;
        }
        return true;
    }
};

// The same, iterating through its tracker as every sequence does by default.
using TrackedNumbers = QuorvaleBench::NumberSequence;

std::vector<int> numbers()
{
    return QuorvaleBench::numbers(item_count);
}

std::shared_ptr<Enumerable<int>> array_source()
{
    return wrap_array(numbers());
}

std::shared_ptr<Enumerable<int>> vector_source()
{
    return wrap_array(numbers())->to_vector();
}

template <class Source> std::shared_ptr<Enumerable<int>> own_source()
{
    return std::make_shared<Source>(numbers());
}

void HandLoop(benchmark::State& state)
{
    auto items = numbers();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int x : items) {
            if (keep(x))
                sum += weigh(x);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void RangesPipeline(benchmark::State& state)
{
    auto items = numbers();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int64_t weight : items | std::views::filter(keep) | std::views::transform(weigh))
            sum += weight;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The same with lambdas, which the compiler always inlines: a pipeline fused at compile
// time, which no sequence handle can be.
void RangesPipelineLambdas(benchmark::State& state)
{
    auto items = numbers();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int64_t weight : items | std::views::filter([](int x) { return keep(x); }) |
                                  std::views::transform([](int x) { return weigh(x); }))
            sum += weight;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The pipeline behind range-v3's type erasure, the nearest thing there to a sequence
// handle whose operators are not known where it is read.
void RangeV3AnyView(benchmark::State& state)
{
    auto items = numbers();
    ranges::any_view<int64_t> pipeline = items | ranges::views::filter(keep) | ranges::views::transform(weigh);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int64_t weight : pipeline)
            sum += weight;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

template <std::shared_ptr<Enumerable<int>> (*Source)()> void QueryPipeline(benchmark::State& state)
{
    auto query = Source()->where([](const int& x) { return keep(x); })->select([](const int& x) { return weigh(x); });
    for (auto _ : state) {
        int64_t sum = query->aggregate(int64_t{0}, [](int64_t total, const int64_t& weight) { return total + weight; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The pipeline pulled through its trackers, as a range-for loop reads it.
template <std::shared_ptr<Enumerable<int>> (*Source)()> void QueryPipelineRangeFor(benchmark::State& state)
{
    auto query = Source()->where([](const int& x) { return keep(x); })->select([](const int& x) { return weigh(x); });
    for (auto _ : state) {
        int64_t sum = 0;
        for (int64_t weight : *query)
            sum += weight;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

} // namespace

BENCHMARK(HandLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(RangesPipeline)->Unit(benchmark::kMillisecond);
BENCHMARK(RangesPipelineLambdas)->Unit(benchmark::kMillisecond);
BENCHMARK(RangeV3AnyView)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipeline, array_source)->Name("QueryPipeline/Array")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipeline, vector_source)->Name("QueryPipeline/Vector")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipeline, own_source<WalkedNumbers>)
    ->Name("QueryPipeline/WalkedNumbers")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipeline, own_source<TrackedNumbers>)
    ->Name("QueryPipeline/TrackedNumbers")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipelineRangeFor, array_source)
    ->Name("QueryPipelineRangeFor/Array")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipelineRangeFor, own_source<WalkedNumbers>)
    ->Name("QueryPipelineRangeFor/WalkedNumbers")
    ->Unit(benchmark::kMillisecond);
