// Walking a sequence, through its tracker and by range-for, against a plain loop over
// std::vector: over the library's array wrapper and vector and over the benchmark's own
// sequence, whose tracker is a lambda tracker.

#include <benchmark/benchmark.h>

#include "NumberSequence.hpp"

#include <memory>
#include <vector>

namespace {

using namespace Quorvale;
using QuorvaleBench::numbers;

// Each source builds its sequence once per benchmark, before the timed loop, from the same
// numbers(count).
std::shared_ptr<Enumerable<int>> own_sequence(size_t count)
{
    return std::make_shared<QuorvaleBench::NumberSequence>(numbers(count));
}

std::shared_ptr<Enumerable<int>> array(size_t count)
{
    return wrap_array(numbers(count));
}

std::shared_ptr<Enumerable<int>> vector(size_t count)
{
    // to_vector copies the wrapped array into the library's vector, so this case walks a separate
    // copy.
    return wrap_array(numbers(count))->to_vector();
}

void PlainLoop(benchmark::State& state)
{
    // The vector is built outside the timed loop, so only the summing is measured.
    auto items = numbers(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        for (int x : items)
            sum += x;
        // Keeps the compiler from dropping the summing loop whose result is otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
    // Reports the elements summed, iterations times count, so every variant's rate compares per
    // element.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// has_next() and get_next() for every element.
template <std::shared_ptr<Enumerable<int>> (*Source)(size_t)> void TrackerWalk(benchmark::State& state)
{
    auto sequence = Source(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        // A fresh tracker each iteration restarts the walk at the first element, and its creation
        // is timed too.
        auto tracker = sequence->get_tracker();
        while (tracker->has_next())
            sum += tracker->get_next();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <std::shared_ptr<Enumerable<int>> (*Source)(size_t)> void RangeFor(benchmark::State& state)
{
    auto sequence = Source(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        // Walks through the sequence's own begin/end instead of calling the tracker directly.
        for (int x : *sequence)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// Each variant sums 1 << 20, that is 1,048,576, elements per iteration.
BENCHMARK(PlainLoop)->Arg(1 << 20);
BENCHMARK_TEMPLATE(TrackerWalk, own_sequence)->Name("TrackerWalk/NumberSequence")->Arg(1 << 20);
BENCHMARK_TEMPLATE(TrackerWalk, array)->Name("TrackerWalk/Array")->Arg(1 << 20);
BENCHMARK_TEMPLATE(TrackerWalk, vector)->Name("TrackerWalk/Vector")->Arg(1 << 20);
BENCHMARK_TEMPLATE(RangeFor, own_sequence)->Name("RangeFor/NumberSequence")->Arg(1 << 20);
BENCHMARK_TEMPLATE(RangeFor, array)->Name("RangeFor/Array")->Arg(1 << 20);
BENCHMARK_TEMPLATE(RangeFor, vector)->Name("RangeFor/Vector")->Arg(1 << 20);

