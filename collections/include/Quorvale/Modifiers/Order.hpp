#pragma once
// The elements in order of a key that a selector takes from each, ascending or
// descending; equal keys keep their input order in both directions.

#include <memory>
#include <optional>
#include <utility>

#include "../DataStructures/SortedSeries.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../Operators/Comparison.hpp"

namespace Quorvale::Modifiers {

template <class T, class TKey> class Order final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersOrder", Enumerable<T>)

    // Without `comparitor` the keys are ordered by the default comparison of TKey.
    // `input` must be set; create() checks it.
    Order(std::shared_ptr<Enumerable<T>> input, TransformDelegate<T, TKey> key_selector,
          CompareDelegate<TKey> comparitor, bool reversed)
        : input_(std::move(input)), compare_func_(comparitor ? std::move(comparitor) : Operators::comparison<TKey>()),
          key_selector_(std::move(key_selector)), reversed_(reversed)
    {
    }

    static std::shared_ptr<Order> create(std::shared_ptr<Enumerable<T>> input, TransformDelegate<T, TKey> key_selector,
                                         CompareDelegate<TKey> comparitor, bool reversed)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Order::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Order>(std::move(input), std::move(key_selector), std::move(comparitor), reversed);
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        auto series = std::make_shared<DataStructures::SortedSeries<T>>(
            [self = shared_from(this)](const T& a, const T& b) { return self->do_compare(a, b); });
        series->add_all(input_);
        return series->get_tracker();
    }

    std::optional<uint32_t> peek_count() override { return input_->peek_count(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    // Keys are taken afresh for every comparison; descending order swaps the operands of
    // the key comparison rather than negating its result.
    int do_compare(const T& a, const T& b)
    {
        TKey key_a = key_selector_(a);
        TKey key_b = key_selector_(b);
        return reversed_ ? compare_func_(key_b, key_a) : compare_func_(key_a, key_b);
    }

    std::shared_ptr<Enumerable<T>> input_;
    CompareDelegate<TKey> compare_func_;
    TransformDelegate<T, TKey> key_selector_;
    bool reversed_;
};

} // namespace Quorvale::Modifiers
