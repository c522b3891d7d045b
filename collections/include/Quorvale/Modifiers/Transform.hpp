#pragma once
// Maps each element through a delegate at the moment the consumer takes it: nothing is
// read ahead, and every pass runs the delegate again.

#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../detail/IterateElements.hpp"
#include "../detail/InputReader.hpp"

namespace Quorvale::Modifiers {

// F is the transform's own callable type (a TransformDelegate or a lambda), so that a
// pipeline built by `select` calls it directly.
template <class TIn, class TOut, class F> class Transform final : public Enumerable<TOut> {
public:
    QUORVALE_TYPE("QuorvaleModifiersTransform", Enumerable<TOut>)

    // `input` must be set; create() checks it.
    Transform(std::shared_ptr<Enumerable<TIn>> input, F transform)
        : input_(std::move(input)), transform_(std::move(transform))
    {
    }

    static std::shared_ptr<Transform> create(std::shared_ptr<Enumerable<TIn>> input, F transform)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Transform::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Transform>(std::move(input), std::move(transform));
    }

    std::unique_ptr<Tracker<TOut>> get_tracker() override
    {
        return std::make_unique<TransformTracker>(shared_from(this), input_->get_tracker());
    }

    std::optional<uint32_t> peek_count() override { return input_->peek_count(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

    // Pushes through the input's own iteration: the same calls, in the same order, as a
    // pass through the tracker, without a tracker per link of a chain.
    bool iterate_if(const PredicateDelegate<TOut>& handler) override
    {
        return detail::iterate_elements(*input_, [&](const TIn& element) { return handler(transform_(element)); });
    }

private:
    // Asks the input whether there is more and maps an element only when it is taken.
    class TransformTracker final : public Tracker<TOut> {
    public:
        TransformTracker(std::shared_ptr<Transform> owner, std::unique_ptr<Tracker<TIn>> input)
            : owner_(std::move(owner)), input_(std::move(input))
        {
        }

        bool has_next() override { return input_.has_next(); }
        TOut get_next() override { return input_.with_next(owner_->transform_); }

    private:
        std::shared_ptr<Transform> owner_;
        detail::InputReader<TIn> input_;
    };

    std::shared_ptr<Enumerable<TIn>> input_;
    F transform_;
};

} // namespace Quorvale::Modifiers
