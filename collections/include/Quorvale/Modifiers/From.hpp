/*
 * Builds a lazy sequence whose tracker is an advance tracker around one lambda. Each pass owns its
 * own input tracker and a flag that stays set once a match is found, so a new pass tests the
 * predicate anew from the start. The count is never known in advance, and the info marks the
 * result as computed from its single input.
 */
#pragma once
// Skips elements until the first one for which a predicate holds, then yields it and
// every later one without asking the predicate again.

#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class From final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersFrom", Enumerable<T>)

    // `input` must be set; create() checks it.
    From(std::shared_ptr<Enumerable<T>> input, PredicateDelegate<T> predicate)
        : input_(std::move(input)), predicate_(std::move(predicate))
    {
    }

    static std::shared_ptr<From> create(std::shared_ptr<Enumerable<T>> input, PredicateDelegate<T> predicate)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::From::create", "input != NULL"))
            return nullptr;
        return std::make_shared<From>(std::move(input), std::move(predicate));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return make_advance_tracker([self = shared_from(this), input = input_->get_tracker(),
                                     condition_met = false]() mutable -> std::optional<T> {
            while (input->has_next()) {
                T element = input->get_next();
                // For input 1, 5, 2 with the predicate x > 3: 1 is dropped, 5 matches and sets the
                // flag, and 2 is then yielded without being tested.
                if (condition_met || self->predicate_(element)) {
                    condition_met = true;
                    return element;
                }
            }
            // The pass ends when the input runs out, including when nothing matched, which gives
            // an empty sequence.
            return std::nullopt;
        });
    }

    // Unknown, because how many leading elements are dropped depends on the predicate.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
    PredicateDelegate<T> predicate_;
};

} // namespace Quorvale::Modifiers
