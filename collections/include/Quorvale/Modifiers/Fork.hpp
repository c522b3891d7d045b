#pragma once
// Maps every input element through two delegates and yields both results, the first
// delegate's before the second's. Both run on an element, the first one first, when
// that element is read: the pass reads one element ahead of its consumer.

#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../detail/CountLimit.hpp"

namespace Quorvale::Modifiers {

template <class T, class TOut> class Fork final : public Enumerable<TOut> {
public:
    QUORVALE_TYPE("QuorvaleModifiersFork", Enumerable<TOut>)

    // `input` must be set; create() checks it.
    Fork(std::shared_ptr<Enumerable<T>> input, TransformDelegate<T, TOut> fork1, TransformDelegate<T, TOut> fork2)
        : input_(std::move(input)), fork1_(std::move(fork1)), fork2_(std::move(fork2))
    {
    }

    static std::shared_ptr<Fork> create(std::shared_ptr<Enumerable<T>> input, TransformDelegate<T, TOut> fork1,
                                        TransformDelegate<T, TOut> fork2)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Fork::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Fork>(std::move(input), std::move(fork1), std::move(fork2));
    }

    std::unique_ptr<Tracker<TOut>> get_tracker() override
    {
        return make_advance_tracker([self = shared_from(this), input = input_->get_tracker(),
                                     second = std::optional<TOut>()]() mutable -> std::optional<TOut> {
            if (second) {
                std::optional<TOut> result = std::move(second);
                second.reset();
                return result;
            }
            if (!input->has_next())
                return std::nullopt;
            T element = input->get_next();
            TOut first = self->fork1_(element);
            second = self->fork2_(element);
            return first;
        });
    }

    // Twice the input's count, unless that passes the limit of a count.
    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        return detail::count_within_limit(uint64_t {*count} * 2);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
    TransformDelegate<T, TOut> fork1_;
    TransformDelegate<T, TOut> fork2_;
};

} // namespace Quorvale::Modifiers
