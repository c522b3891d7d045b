// Walking a sequence through its tracker against a plain loop over std::vector.

#include <benchmark/benchmark.h>

#include "NumberSequence.hpp"

#include <vector>

namespace {

using namespace Quorvale;
using QuorvaleBench::NumberSequence;
using QuorvaleBench::numbers;

void PlainLoop(benchmark::State& state)
{
    auto items = numbers(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        for (int x : items)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TrackerWalk(benchmark::State& state)
{
    auto sequence = std::make_shared<NumberSequence>(numbers(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        long sum = 0;
        auto tracker = sequence->get_tracker();
        while (tracker->has_next())
            sum += tracker->get_next();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RangeFor(benchmark::State& state)
{
    auto sequence = std::make_shared<NumberSequence>(numbers(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        long sum = 0;
        for (int x : *sequence)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(PlainLoop)->Arg(1 << 20);
BENCHMARK(TrackerWalk)->Arg(1 << 20);
BENCHMARK(RangeFor)->Arg(1 << 20);
