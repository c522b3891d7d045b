#pragma once
// Keeps the elements for which a predicate holds, testing them on worker threads: each
// pass starts its own workers, which share the input one element at a time, and yields
// copies of the matches in the order the workers find them (input order with one worker).

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Delegates.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "ParallelFilterTracker.hpp"

namespace Quorvale::Modifiers {

template <class T> class ParallelFilter final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersParallelFilter", Enumerable<T>)

    // `input` must be set; create() checks it. Each pass starts `workers` threads (below 1:
    // one per processor); `predicate` must tolerate being called from all of them at once.
    ParallelFilter(std::shared_ptr<Enumerable<T>> input, PredicateDelegate<T> predicate, int32_t workers)
        : input_(std::move(input)), predicate_(std::move(predicate)), workers_(workers)
    {
    }

    static std::shared_ptr<ParallelFilter>
    create(std::shared_ptr<Enumerable<T>> input, PredicateDelegate<T> predicate, int32_t workers)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::ParallelFilter::create", "input != NULL"))
            return nullptr;
        return std::make_shared<ParallelFilter>(std::move(input), std::move(predicate), workers);
    }

    // The workers are running when this returns. The tracker keeps the operator alive.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return std::make_unique<ParallelFilterTracker<T>>(
            [self = shared_from(this)](const T& item) { return self->predicate_(item); }, workers_,
            input_->get_tracker());
    }

    // Filtering cannot tell how many elements will pass without reading them.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
    PredicateDelegate<T> predicate_;
    int32_t workers_;
};

} // namespace Quorvale::Modifiers
