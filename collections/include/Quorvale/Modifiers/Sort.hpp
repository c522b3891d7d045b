#pragma once
// The elements in ascending order of a comparison; equal elements keep their input
// order. Each pass reads and sorts the whole input before it yields anything.

#include <memory>
#include <optional>
#include <utility>

#include "../DataStructures/SortedSeries.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class Sort final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersSort", Enumerable<T>)

    // Without a comparison the default ordering of T decides. `input` must be set;
    // create() checks it.
    Sort(std::shared_ptr<Enumerable<T>> input, CompareDelegate<T> compare)
        : input_(std::move(input)), compare_func_(std::move(compare))
    {
    }

    static std::shared_ptr<Sort> create(std::shared_ptr<Enumerable<T>> input, CompareDelegate<T> compare)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Sort::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Sort>(std::move(input), std::move(compare));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        // The series' comparison holds the operator, so a pass keeps it alive.
        CompareDelegate<T> compare;
        if (compare_func_)
            compare = [self = shared_from(this)](const T& a, const T& b) { return self->compare_func_(a, b); };
        auto series = std::make_shared<DataStructures::SortedSeries<T>>(std::move(compare));
        series->add_all(input_);
        return series->get_tracker();
    }

    std::optional<uint32_t> peek_count() override { return input_->peek_count(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
    CompareDelegate<T> compare_func_;
};

} // namespace Quorvale::Modifiers
