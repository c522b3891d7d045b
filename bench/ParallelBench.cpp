// parallel_select over 10,000 elements whose transform costs about 10 µs, on 1, 2, 4 and 8
// workers, against the serial select doing the same work in the same run. Wall-clock
// time: the work happens on the workers, not on the measuring thread.

#include <benchmark/benchmark.h>

#include "NumberSequence.hpp"

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

using namespace Quorvale;

constexpr int64_t item_count = 10'000;

// Busy for about 10 µs whatever the processor, so the figures do not depend on how fast
// one core computes.
int64_t costly(const int& x)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(10);
    int64_t spins = 0;
    while (std::chrono::steady_clock::now() < until)
        ++spins;
    benchmark::DoNotOptimize(spins);
    return int64_t{x} * 2;
}

std::shared_ptr<Enumerable<int>> source()
{
    return std::make_shared<QuorvaleBench::NumberSequence>(QuorvaleBench::numbers(item_count));
}

int64_t sum(Enumerable<int64_t>& results)
{
    return results.aggregate(int64_t{0}, [](int64_t total, const int64_t& value) { return total + value; });
}

void SerialSelect(benchmark::State& state)
{
    auto query = source()->select([](const int& x) { return costly(x); });
    for (auto _ : state)
        benchmark::DoNotOptimize(sum(*query));
    state.SetItemsProcessed(state.iterations() * item_count);
}

void ParallelSelect(benchmark::State& state)
{
    auto query = source()->parallel_select([](const int& x) { return costly(x); },
                                           static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sum(*query));
    state.SetItemsProcessed(state.iterations() * item_count);
}

} // namespace

BENCHMARK(SerialSelect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParallelSelect)->ArgName("workers")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
