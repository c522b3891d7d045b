// The numeric views' folds over a million elements of an array sequence, against the
// plain aggregate over the same sequence and a hand-written loop over the vector.

#include <benchmark/benchmark.h>

#include <Quorvale/Quorvale.hpp>

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using namespace Quorvale;

// Each pass covers this many elements, and SetItemsProcessed multiplies the iteration count by it.
constexpr int64_t item_count = 1'000'000;

template <class T> std::vector<T> values()
{
    std::vector<T> items(item_count);
    std::iota(items.begin(), items.end(), T{0});
    return items;
}

void HandLoopSum(benchmark::State& state)
{
    auto items = values<int>();
    for (auto _ : state) {
        // Unsigned, so the total 0 + 1 + … + 999,999 = 499,999,500,000 wraps modulo 2^32 with
        // defined behaviour.
        uint32_t sum = 0;
        for (int x : items)
            sum += static_cast<uint32_t>(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void PlainAggregateSum(benchmark::State& state)
{
    auto source = wrap_array(values<int>());
    for (auto _ : state) {
        // The 0u seed and the lambda's uint32_t total give the same wrapped arithmetic as
        // HandLoopSum.
        uint32_t sum =
            source->aggregate(0u, [](uint32_t total, const int& x) { return total + static_cast<uint32_t>(x); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

template <class View> void ViewSum(benchmark::State& state)
{
    // The values are made in the view's own element type and promoted before the loop, so only the
    // fold is timed.
    auto view = wrap_array(values<typename View::element_type>())->template promote_to<View>();
    for (auto _ : state)
        benchmark::DoNotOptimize(view->sum());
    state.SetItemsProcessed(state.iterations() * item_count);
}

template <class View> void ViewAverage(benchmark::State& state)
{
    auto view = wrap_array(values<typename View::element_type>())->template promote_to<View>();
    for (auto _ : state)
        benchmark::DoNotOptimize(view->average());
    state.SetItemsProcessed(state.iterations() * item_count);
}

template <class View> void ViewMax(benchmark::State& state)
{
    auto view = wrap_array(values<typename View::element_type>())->template promote_to<View>();
    for (auto _ : state)
        benchmark::DoNotOptimize(view->max());
    state.SetItemsProcessed(state.iterations() * item_count);
}

} // namespace

// Milliseconds, since each run walks a million elements.
BENCHMARK(HandLoopSum)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAggregateSum)->Unit(benchmark::kMillisecond);
// Sum is timed for three element types, average only for Doubles and max only for
// Signed64BitIntegers.
BENCHMARK_TEMPLATE(ViewSum, Signed32BitIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ViewSum, Signed16BitIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ViewSum, Doubles)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ViewAverage, Doubles)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ViewMax, Signed64BitIntegers)->Unit(benchmark::kMillisecond);
