// Vector and Dictionary against the standard containers doing the same work in the same
// run: what the vector's reader-writer lock and the dictionary's pairs and delegates cost.

#include <benchmark/benchmark.h>

#include <Quorvale/Quorvale.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace Quorvale;

constexpr uint32_t item_count = 1 << 16;

const std::vector<std::string>& keys()
{
    static const std::vector<std::string> result = [] {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < item_count; ++i)
            names.push_back("key-" + std::to_string(i));
        return names;
    }();
    return result;
}

void StdVectorAddGet(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<int> vector;
        for (uint32_t i = 0; i < item_count; ++i)
            vector.push_back(static_cast<int>(i));
        int64_t sum = 0;
        for (uint32_t i = 0; i < item_count; ++i)
            sum += vector.at(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void VectorAddGet(benchmark::State& state)
{
    for (auto _ : state) {
        auto vector = std::make_shared<DataStructures::Vector<int>>();
        for (uint32_t i = 0; i < item_count; ++i)
            vector->add(static_cast<int>(i));
        int64_t sum = 0;
        for (uint32_t i = 0; i < item_count; ++i)
            sum += vector->get(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void StdUnorderedMapSetGet(benchmark::State& state)
{
    const auto& names = keys();
    for (auto _ : state) {
        std::unordered_map<std::string, int> map;
        for (uint32_t i = 0; i < item_count; ++i)
            map[names[i]] = static_cast<int>(i);
        int64_t sum = 0;
        for (const auto& name : names)
            sum += map.at(name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void DictionarySetGet(benchmark::State& state)
{
    const auto& names = keys();
    for (auto _ : state) {
        auto dictionary = std::make_shared<DataStructures::Dictionary<std::string, int>>();
        for (uint32_t i = 0; i < item_count; ++i)
            dictionary->set(names[i], static_cast<int>(i));
        int64_t sum = 0;
        for (const auto& name : names)
            sum += dictionary->get(name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

} // namespace

BENCHMARK(StdVectorAddGet);
BENCHMARK(VectorAddGet);
BENCHMARK(StdUnorderedMapSetGet);
BENCHMARK(DictionarySetGet);
