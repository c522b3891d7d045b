#pragma once
// Filters and maps in one step: the delegate decides whether an element stays and
// writes its output value. Its tracker stays one output ahead of the consumer.

#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class TIn, class TOut> class FilterTransform final : public Enumerable<TOut> {
public:
    QUORVALE_TYPE("QuorvaleModifiersFilterTransform", Enumerable<TOut>)

    // `input` must be set; create() checks it.
    FilterTransform(std::shared_ptr<Enumerable<TIn>> input, FilterTransformDelegate<TIn, TOut> transform)
        : input_(std::move(input)), transform_(std::move(transform))
    {
    }

    static std::shared_ptr<FilterTransform> create(std::shared_ptr<Enumerable<TIn>> input,
                                                   FilterTransformDelegate<TIn, TOut> transform)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::FilterTransform::create", "input != NULL"))
            return nullptr;
        return std::make_shared<FilterTransform>(std::move(input), std::move(transform));
    }

    std::unique_ptr<Tracker<TOut>> get_tracker() override
    {
        return make_advance_tracker([self = shared_from(this), input = input_->get_tracker()]() -> std::optional<TOut> {
            while (input->has_next()) {
                // A delegate that keeps the element without writing a value gives the default.
                TOut value{};
                if (self->transform_(input->get_next(), value))
                    return value;
            }
            return std::nullopt;
        });
    }

    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<TIn>> input_;
    FilterTransformDelegate<TIn, TOut> transform_;
};

} // namespace Quorvale::Modifiers
