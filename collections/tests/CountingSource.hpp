#pragma once
// A test sequence over a list that counts what is read from it: trackers made and
// elements taken. Laziness shows as reads that did not happen.

#include <Quorvale/Quorvale.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace QuorvaleTests {

template <class T> class CountingSource : public Quorvale::Enumerable<T> {
public:
    QUORVALE_TYPE("CountingSource", Quorvale::Enumerable<T>)

    // `known_count` makes peek_count answer; otherwise the count is unknown.
    explicit CountingSource(std::vector<T> items, bool known_count = false)
        : items_(std::move(items)), known_count_(known_count)
    {
    }

    std::unique_ptr<Quorvale::Tracker<T>> get_tracker() override
    {
        ++trackers;
        auto self = Quorvale::shared_from(this);
        auto index = std::make_shared<size_t>(0);
        return Quorvale::make_lambda_tracker([self, index] { return *index < self->items_.size(); },
                                             [self, index] {
                                                 ++self->reads;
                                                 return self->items_[(*index)++];
                                             });
    }

    std::optional<uint32_t> peek_count() override
    {
        if (known_count_)
            return static_cast<uint32_t>(items_.size());
        return std::nullopt;
    }

    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override
    {
        return Quorvale::EnumerableInfo::new_infer_ultimate(*this, Quorvale::EnumerableCategory::IN_MEMORY);
    }

    int trackers = 0;
    int reads = 0;

private:
    std::vector<T> items_;
    bool known_count_;
};

template <class T> auto counting(std::vector<T> items, bool known_count = false)
{
    return std::make_shared<CountingSource<T>>(std::move(items), known_count);
}

} // namespace QuorvaleTests
