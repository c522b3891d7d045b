// distinct and common over a million integers, against hand-written loops with
// std::unordered_set doing the same work in the same run; and histogram_by, whose
// distinct keys come from distinct.

#include <benchmark/benchmark.h>

#include "NumberSequence.hpp"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

using namespace Quorvale;

constexpr uint32_t item_count = 1'000'000;
constexpr uint32_t value_range = 1u << 19;

// A million values below 2^19 in scrambled order: every value occurs once or twice.
std::vector<int> scrambled(uint32_t multiplier, int offset)
{
    std::vector<int> items(item_count);
    for (uint32_t i = 0; i < item_count; ++i)
        items[i] = static_cast<int>((i * multiplier) % value_range) + offset;
    return items;
}

const std::vector<int>& first_items()
{
    static const std::vector<int> items = scrambled(2654435761u, 0);
    return items;
}

// Half of its values occur in the first items too.
const std::vector<int>& second_items()
{
    static const std::vector<int> items = scrambled(40503u, static_cast<int>(value_range / 2));
    return items;
}

std::shared_ptr<Enumerable<int>> sequence_of(const std::vector<int>& items)
{
    return std::make_shared<QuorvaleBench::NumberSequence>(items);
}

void HandDistinct(benchmark::State& state)
{
    const auto& items = first_items();
    for (auto _ : state) {
        std::unordered_set<int> seen;
        int64_t sum = 0;
        for (int x : items) {
            if (seen.insert(x).second)
                sum += x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void Distinct(benchmark::State& state)
{
    auto unique = sequence_of(first_items())->distinct();
    for (auto _ : state) {
        int64_t sum = 0;
        unique->iterate([&](const int& x) { sum += x; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void HandCommon(benchmark::State& state)
{
    const auto& first = first_items();
    const auto& second = second_items();
    for (auto _ : state) {
        std::unordered_set<int> keys(second.begin(), second.end());
        int64_t sum = 0;
        for (int x : first) {
            if (keys.contains(x))
                sum += x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count * 2);
}

void Common(benchmark::State& state)
{
    auto common = sequence_of(first_items())->common(sequence_of(second_items()));
    for (auto _ : state) {
        int64_t sum = 0;
        common->iterate([&](const int& x) { sum += x; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count * 2);
}

// 100 000 integers into 16 keys: finding the keys is one pass; each key's count another.
void HistogramBy(benchmark::State& state)
{
    auto counts = sequence_of(QuorvaleBench::numbers(100'000))->histogram_by([](const int& x) { return x % 16; });
    for (auto _ : state) {
        uint64_t total = 0;
        counts->iterate([&](const auto& pair) { total += pair->get_count(); });
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(HandDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(Distinct)->Unit(benchmark::kMillisecond);
BENCHMARK(HandCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(Common)->Unit(benchmark::kMillisecond);
BENCHMARK(HistogramBy)->Unit(benchmark::kMillisecond);
