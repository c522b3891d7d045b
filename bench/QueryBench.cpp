// where → select → aggregate over a million integers, against a hand-written loop and a
// std::ranges pipeline doing the same work in the same run.

#include <benchmark/benchmark.h>

#include <Quorvale/Quorvale.hpp>

#include <cstdint>
#include <memory>
#include <numeric>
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
class Numbers : public Enumerable<int> {
public:
    QUORVALE_TYPE("Numbers", Enumerable<int>)
    explicit Numbers(std::vector<int> items) : items_(std::move(items)) {}
    std::unique_ptr<Tracker<int>> get_tracker() override
    {
        auto self = shared_from(this);
        auto index = std::make_shared<size_t>(0);
        return make_lambda_tracker([self, index] { return *index < self->items_.size(); },
                                   [self, index] { return self->items_[(*index)++]; });
    }
    std::optional<uint32_t> peek_count() override { return static_cast<uint32_t>(items_.size()); }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }
    bool iterate_if(const PredicateDelegate<int>& handler) override
    {
        for (int item : items_) {
            if (!handler(item))
                return false;
        }
        return true;
    }

private:
    std::vector<int> items_;
};

// The same, iterating through its tracker as every sequence does by default.
class TrackedNumbers : public Numbers {
public:
    using Numbers::Numbers;
    bool iterate_if(const PredicateDelegate<int>& handler) override { return Enumerable<int>::iterate_if(handler); }
};

std::vector<int> numbers()
{
    std::vector<int> items(item_count);
    std::iota(items.begin(), items.end(), 0);
    return items;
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
    std::shared_ptr<Enumerable<int>> source = std::make_shared<Numbers>(numbers());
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
BENCHMARK_TEMPLATE(QueryPipeline, Numbers)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(QueryPipeline, TrackedNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryPipelineTracked)->Unit(benchmark::kMillisecond);
