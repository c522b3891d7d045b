#pragma once
// The tracker of one pass of a parallel transform: started, its workers map the input
// on threads of their own, and it yields the results in the order they are finished.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Delegates.hpp"
#include "../Log.hpp"
#include "../Tracker.hpp"
#include "../detail/ParallelPass.hpp"

namespace Quorvale::Modifiers {

template <class TIn, class TOut> class ParallelTransformTracker final : public Tracker<TOut> {
public:
    // Starts `workers` threads over `input` (below 1: one per processor), which must be set;
    // create() checks it. `transform` is called from every worker at once.
    ParallelTransformTracker(TransformDelegate<TIn, TOut> transform, int32_t workers,
                             std::unique_ptr<Tracker<TIn>> input)
        : pass_(std::move(input), workers,
                [transform = std::move(transform)](const TIn& item) { return std::optional<TOut>(transform(item)); })
    {
    }

    static std::unique_ptr<ParallelTransformTracker>
    create(TransformDelegate<TIn, TOut> transform, int32_t workers, std::unique_ptr<Tracker<TIn>> input)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::ParallelTransformTracker::create",
                             "input != NULL"))
            return nullptr;
        return std::make_unique<ParallelTransformTracker>(std::move(transform), workers, std::move(input));
    }

    bool has_next() override { return pass_.has_next(); }
    TOut get_next() override { return pass_.get_next(); }

private:
    detail::ParallelPass<TIn, TOut> pass_;
};

} // namespace Quorvale::Modifiers
