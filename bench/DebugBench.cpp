// Partition of a million integers against a hand-written split, and the cost of a trace
// line per element (coloured and plain) against reading the same sequence untraced.

#include <benchmark/benchmark.h>

#include "NumberSequence.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quorvale;

// The partition benchmarks use ten times as many elements as the trace benchmarks.
constexpr int64_t partition_count = 1'000'000;
constexpr int64_t trace_count = 100'000;

bool is_even(const int& x)
{
    return x % 2 == 0;
}

void HandSplit(benchmark::State& state)
{
    // The input is built once, outside the timed loop.
    auto items = QuorvaleBench::numbers(partition_count);
    for (auto _ : state) {
        std::vector<int> matching;
        std::vector<int> others;
        for (int x : items)
            (is_even(x) ? matching : others).push_back(x);
        benchmark::DoNotOptimize(matching.data());
        benchmark::DoNotOptimize(others.data());
    }
    state.SetItemsProcessed(state.iterations() * partition_count);
}
BENCHMARK(HandSplit)->Unit(benchmark::kMillisecond);

void PartitionSplit(benchmark::State& state)
{
    auto sequence = std::make_shared<QuorvaleBench::NumberSequence>(QuorvaleBench::numbers(partition_count));
    for (auto _ : state) {
        // The sequence is built once; each iteration times only the partition call.
        auto partition = sequence->partition(is_even);
        benchmark::DoNotOptimize(partition.get());
    }
    state.SetItemsProcessed(state.iterations() * partition_count);
}
BENCHMARK(PartitionSplit)->Unit(benchmark::kMillisecond);

void Untraced(benchmark::State& state)
{
    auto sequence = std::make_shared<QuorvaleBench::NumberSequence>(QuorvaleBench::numbers(trace_count));
    for (auto _ : state) {
        int64_t sum = 0;
        // Reading without tracing, the baseline that Traced is compared with.
        for (int x : *sequence)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * trace_count);
}
BENCHMARK(Untraced)->Unit(benchmark::kMillisecond);

// Argument 1: coloured; 0: plain, which also strips the colour sequences from each line.
void Traced(benchmark::State& state)
{
    auto sequence = std::make_shared<QuorvaleBench::NumberSequence>(QuorvaleBench::numbers(trace_count));
    size_t written = 0;
    // The sink counts the bytes of each piece instead of printing them, so output to a terminal is
    // not timed; the trace is set up once, before the loop.
    auto traced = sequence->debug_trace("bench", nullptr, [&](const std::string& piece) { written += piece.size(); },
                                        state.range(0) != 0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int x : *traced)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    // Using written keeps the lambda's additions from being optimised away.
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * trace_count);
}
BENCHMARK(Traced)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
