// Walking a sequence through its tracker against a plain loop over std::vector.

#include <benchmark/benchmark.h>

#include <Quorvale/Quorvale.hpp>

#include <numeric>
#include <vector>

namespace {

using namespace Quorvale;

// The simplest in-memory sequence: an index walk over a shared vector.
class VectorSequence : public Enumerable<int> {
public:
    QUORVALE_TYPE("VectorSequence", Enumerable<int>)
    explicit VectorSequence(std::vector<int> items) : items_(std::move(items)) {}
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

private:
    std::vector<int> items_;
};

std::vector<int> numbers(size_t n)
{
    std::vector<int> items(n);
    std::iota(items.begin(), items.end(), 0);
    return items;
}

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
    auto sequence = std::make_shared<VectorSequence>(numbers(static_cast<size_t>(state.range(0))));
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
    auto sequence = std::make_shared<VectorSequence>(numbers(static_cast<size_t>(state.range(0))));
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
