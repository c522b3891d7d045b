#pragma once
// Maps every element on worker threads: each pass starts its own workers, which share the
// input one element at a time, and yields the results in the order the workers finish
// them (input order with one worker).

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Delegates.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "ParallelTransformTracker.hpp"

namespace Quorvale::Modifiers {

template <class TIn, class TOut> class ParallelTransform final : public Enumerable<TOut> {
public:
    QUORVALE_TYPE("QuorvaleModifiersParallelTransform", Enumerable<TOut>)

    // `input` must be set; create() checks it. Each pass starts `workers` threads (below 1:
    // one per processor); `transform` must tolerate being called from all of them at once.
    ParallelTransform(std::shared_ptr<Enumerable<TIn>> input, TransformDelegate<TIn, TOut> transform, int32_t workers)
        : input_(std::move(input)), transform_(std::move(transform)), workers_(workers)
    {
    }

    static std::shared_ptr<ParallelTransform>
    create(std::shared_ptr<Enumerable<TIn>> input, TransformDelegate<TIn, TOut> transform, int32_t workers)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::ParallelTransform::create", "input != NULL"))
            return nullptr;
        return std::make_shared<ParallelTransform>(std::move(input), std::move(transform), workers);
    }

    // The workers are running when this returns. The tracker keeps the operator alive.
    std::unique_ptr<Tracker<TOut>> get_tracker() override
    {
        return std::make_unique<ParallelTransformTracker<TIn, TOut>>(
            [self = shared_from(this)](const TIn& item) { return self->transform_(item); }, workers_,
            input_->get_tracker());
    }

    std::optional<uint32_t> peek_count() override { return input_->peek_count(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<TIn>> input_;
    TransformDelegate<TIn, TOut> transform_;
    int32_t workers_;
};

} // namespace Quorvale::Modifiers
