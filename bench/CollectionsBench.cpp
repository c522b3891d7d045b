// Vector and Dictionary against the standard containers doing the same work in the same
// run: what the vector's reader-writer lock and the dictionary's pairs and delegates cost.
// Filling (a fresh container per iteration) and reading (a container filled once) are
// measured apart, so the allocation of the fill does not hide the cost of a read. A
// traversal of the dictionary walks its hash set's slots, copying each pair it finds.

#include <benchmark/benchmark.h>

#include <Quorvale/Quorvale.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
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

std::vector<int> std_vector()
{
    std::vector<int> vector;
    for (uint32_t i = 0; i < item_count; ++i)
        vector.push_back(static_cast<int>(i));
    return vector;
}

std::shared_ptr<DataStructures::Vector<int>> vector()
{
    auto vector = std::make_shared<DataStructures::Vector<int>>();
    for (uint32_t i = 0; i < item_count; ++i)
        vector->add(static_cast<int>(i));
    return vector;
}

std::unordered_map<std::string, int> std_map()
{
    std::unordered_map<std::string, int> map;
    const auto& names = keys();
    for (uint32_t i = 0; i < item_count; ++i)
        map[names[i]] = static_cast<int>(i);
    return map;
}

std::shared_ptr<DataStructures::Dictionary<std::string, int>> dictionary()
{
    auto dictionary = std::make_shared<DataStructures::Dictionary<std::string, int>>();
    const auto& names = keys();
    for (uint32_t i = 0; i < item_count; ++i)
        dictionary->set(names[i], static_cast<int>(i));
    return dictionary;
}

template <auto Fill> void Add(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Fill());
    state.SetItemsProcessed(state.iterations() * item_count);
}

void StdVectorGet(benchmark::State& state)
{
    auto filled = std_vector();
    for (auto _ : state) {
        int64_t sum = 0;
        for (uint32_t i = 0; i < item_count; ++i)
            sum += filled.at(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

// The same reads, each under a reader lock as the vector takes one: the share of the lock.
void StdVectorLockedGet(benchmark::State& state)
{
    auto filled = std_vector();
    std::shared_mutex lock;
    for (auto _ : state) {
        int64_t sum = 0;
        for (uint32_t i = 0; i < item_count; ++i) {
            std::shared_lock reading(lock);
            sum += filled.at(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void VectorGet(benchmark::State& state)
{
    auto filled = vector();
    for (auto _ : state) {
        int64_t sum = 0;
        for (uint32_t i = 0; i < item_count; ++i)
            sum += filled->get(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void StdUnorderedMapGet(benchmark::State& state)
{
    auto filled = std_map();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& name : keys())
            sum += filled.at(name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void DictionaryGet(benchmark::State& state)
{
    auto filled = dictionary();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& name : keys())
            sum += filled->get(name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void StdUnorderedMapTraverse(benchmark::State& state)
{
    auto filled = std_map();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& entry : filled)
            sum += entry.second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

void DictionaryTraverse(benchmark::State& state)
{
    auto filled = dictionary();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& entry : *filled)
            sum += entry->get_value();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * item_count);
}

} // namespace

BENCHMARK(Add<std_vector>)->Name("StdVectorAdd");
BENCHMARK(Add<vector>)->Name("VectorAdd");
BENCHMARK(StdVectorGet);
BENCHMARK(StdVectorLockedGet);
BENCHMARK(VectorGet);
BENCHMARK(Add<std_map>)->Name("StdUnorderedMapSet");
BENCHMARK(Add<dictionary>)->Name("DictionarySet");
BENCHMARK(StdUnorderedMapGet);
BENCHMARK(DictionaryGet);
BENCHMARK(StdUnorderedMapTraverse);
BENCHMARK(DictionaryTraverse);
