// Vector and Dictionary against the standard containers doing the same work in the same
// run: what the vector's reader-writer lock and the dictionary's pairs and delegates cost.
// Filling (a fresh container per iteration) and reading (a container filled once) are
// measured apart, so the allocation of the fill does not hide the cost of a read. A
// traversal of the dictionary walks its hash set's slots, copying each pair it finds.
// Dense runs of integer keys (hashed to themselves) show how far the hash set probes.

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

// The same appends, each under a writer lock as the vector takes one: the share of the lock.
std::vector<int> std_vector_locked()
{
    std::vector<int> vector;
    std::shared_mutex lock;
    for (uint32_t i = 0; i < item_count; ++i) {
        std::unique_lock writing(lock);
        vector.push_back(static_cast<int>(i));
    }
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

// Looks up n, …, 2n - 1 in a set of 0, …, n - 1: each look-up misses.
void HashSetMissingDenseKeys(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto set = iterate_range(0, n, 1)->to_hash_set();
    for (auto _ : state) {
        uint32_t found = 0;
        for (int key = n; key < 2 * n; ++key)
            found += set->has(key) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The symmetric difference of 0, …, n - 1 and n / 2, …, 3n / 2 - 1, which collects both
// in a hash set.
void NonCommonDenseKeys(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto difference = iterate_range(0, n, 1)->non_common(iterate_range(n / 2, n / 2 + n, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(difference->count());
    state.SetItemsProcessed(state.iterations() * n * 2);
}

} // namespace

BENCHMARK(Add<std_vector>)->Name("StdVectorAdd");
BENCHMARK(Add<std_vector_locked>)->Name("StdVectorLockedAdd");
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
BENCHMARK(HashSetMissingDenseKeys)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(NonCommonDenseKeys)->Arg(65536)->Unit(benchmark::kMillisecond);
