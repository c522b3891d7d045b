#pragma once
// Keeps the elements for which a predicate holds. Its tracker stays one match ahead of
// the consumer, so taking the tracker already reads up to the first match.

#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../detail/IterateElements.hpp"
#include "../detail/InputReader.hpp"

namespace Quorvale::Modifiers {

template <class T, class F> class Filter final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersFilter", Enumerable<T>)

    // `input` must be set; create() checks it.
    Filter(std::shared_ptr<Enumerable<T>> input, F predicate)
        : predicate_(std::move(predicate)), input_(std::move(input))
    {
    }

    static std::shared_ptr<Filter> create(std::shared_ptr<Enumerable<T>> input, F predicate)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Filter::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Filter>(std::move(input), std::move(predicate));
    }

    // The look-ahead is inlined into the tracker, so the element it finds is not handed
    // back through memory (see InputReader::next_where).
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return make_advance_tracker([self = shared_from(this), input = detail::InputReader<T>(input_->get_tracker())](
                                        ) mutable __attribute__((always_inline)) {
            return input.next_where(self->predicate_);
        });
    }

    // Filtering cannot tell how many elements will pass without reading them.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

    // Pushes through the input's own iteration. Unlike the tracker it reads nothing past
    // the element at which the handler stops.
    bool iterate_if(const PredicateDelegate<T>& handler) override
    {
        return detail::iterate_elements(*input_,
                                        [&](const T& element) { return !predicate_(element) || handler(element); });
    }

private:
    F predicate_;
    std::shared_ptr<Enumerable<T>> input_;
};

} // namespace Quorvale::Modifiers
