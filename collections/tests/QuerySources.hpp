#pragma once
// Test sources for the query operators: an endless sequence, a list whose contents change
// between passes, and helpers that read a sequence through each traversal path.

#include <Quorvale/Quorvale.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace QuorvaleTests {

// 0, 1, 2, … without end; counts what is read.
class Naturals : public Quorvale::Enumerable<int> {
public:
    QUORVALE_TYPE("Naturals", Quorvale::Enumerable<int>)

    std::unique_ptr<Quorvale::Tracker<int>> get_tracker() override
    {
        auto self = Quorvale::shared_from(this);
        auto next = std::make_shared<int>(0);
        return Quorvale::make_lambda_tracker([] { return true; },
                                             [self, next] {
                                                 ++self->reads;
                                                 return (*next)++;
                                             });
    }
    std::optional<uint32_t> peek_count() override { return std::nullopt; }
    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override
    {
        return Quorvale::EnumerableInfo::new_infer_ultimate(*this, Quorvale::EnumerableCategory::COMPUTED);
    }

    int reads = 0;
};

// A list read afresh by every pass, so changes between passes show; its count is known.
template <class T> class Changing : public Quorvale::Enumerable<T> {
public:
    QUORVALE_TYPE("Changing", Quorvale::Enumerable<T>)

    explicit Changing(std::vector<T> initial) : items(std::move(initial)) {}

    std::unique_ptr<Quorvale::Tracker<T>> get_tracker() override
    {
        auto self = Quorvale::shared_from(this);
        auto index = std::make_shared<size_t>(0);
        return Quorvale::make_lambda_tracker([self, index] { return *index < self->items.size(); },
                                             [self, index] { return self->items[(*index)++]; });
    }
    std::optional<uint32_t> peek_count() override { return static_cast<uint32_t>(items.size()); }
    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override
    {
        return Quorvale::EnumerableInfo::new_infer_ultimate(*this, Quorvale::EnumerableCategory::IN_MEMORY);
    }

    std::vector<T> items;
};

// Every element of one pass through a tracker.
template <class S> auto via_tracker(const std::shared_ptr<S>& sequence)
{
    std::vector<typename S::element_type> items;
    auto tracker = sequence->get_tracker();
    while (tracker->has_next())
        items.push_back(tracker->get_next());
    return items;
}

// Every element of one pass through iterate, which operators may answer by pushing.
template <class S> auto via_iterate(const std::shared_ptr<S>& sequence)
{
    std::vector<typename S::element_type> items;
    sequence->iterate([&](const auto& item) { items.push_back(item); });
    return items;
}

} // namespace QuorvaleTests
