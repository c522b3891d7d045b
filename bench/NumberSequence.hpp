/*
 * Wraps a vector of ints that it owns as a Quorvale sequence. get_tracker walks the vector by
 * index, peek_count gives its size without a walk, and get_info marks it as in-memory. numbers()
 * builds the 0 to count - 1 input the benchmarks give it.
 */
#pragma once
// The benchmarks' in-memory sequence of integers: an index walk over a vector it owns.

#include <Quorvale/Quorvale.hpp>

#include <memory>
#include <numeric>
#include <vector>

namespace QuorvaleBench {

class NumberSequence : public Quorvale::Enumerable<int> {
public:
    QUORVALE_TYPE("NumberSequence", Quorvale::Enumerable<int>)

    explicit NumberSequence(std::vector<int> items) : items_(std::move(items)) {}

    std::unique_ptr<Quorvale::Tracker<int>> get_tracker() override
    {
        auto self = Quorvale::shared_from(this);
        // Shared by both lambdas: the test compares it to the size, and the fetch reads and then
        // advances it. Three items give indices 0, 1 and 2 before 3 < 3 fails.
        auto index = std::make_shared<size_t>(0);
        return Quorvale::make_lambda_tracker([self, index] { return *index < self->items_.size(); },
                                             [self, index] { return self->items_[(*index)++]; });
    }

    std::optional<uint32_t> peek_count() override { return static_cast<uint32_t>(items_.size()); }

    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override
    {
        return Quorvale::EnumerableInfo::new_infer_ultimate(*this, Quorvale::EnumerableCategory::IN_MEMORY);
    }

protected:
    // Lets subclasses walk the vector directly instead of through a tracker.
    const std::vector<int>& items() const { return items_; }

private:
    std::vector<int> items_;
};

// 0, 1, …, count - 1.
inline std::vector<int> numbers(size_t count)
{
    std::vector<int> items(count);
    std::iota(items.begin(), items.end(), 0);
    return items;
}

} // namespace QuorvaleBench
