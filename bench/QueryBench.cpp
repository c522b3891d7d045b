// where → select → aggregate over a million integers, against a hand-written loop and a
// std::ranges pipeline doing the same work in the same run.

#include <benchmark/benchmark.h>

#include "NumberSequence.hpp"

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

template <class Source> void QueryPipeline(benchmark::State& state)
{
    std::shared_ptr<Enumerable<int>> source = std::make_shared<Source>(numbers());
    auto query = source->where([](const int& x) { return keep(x); })->select([](const int& x) { return weigh(x); });
    for (auto _ : state) {
        int64_t sum = query->aggregate(int64_t{0}, [](int64_t total, const int64_t& weight) { return total + weight; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The pipeline pulled through its trackers, as a range-for loop reads it.
void QueryPipelineTracked(benchmark::State& state)
{
    std::shared_ptr<Enumerable<int>> source = std::make_shared<WalkedNumbers>(numbers());
    auto query = source->where([](const int& x) { return keep(x); })->select([](const int& x) { return weigh(x); });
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
BENCHMARK_TEMPLATE(QueryPipeline, WalkedNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipeline, TrackedNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryPipelineTracked)->Unit(benchmark::kMillisecond);
