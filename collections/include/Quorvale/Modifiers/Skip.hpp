#pragma once
// Every element after the first n. Taking its tracker already reads the skipped
// elements and the first one yielded.

#include <cstdint>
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

template <class T> class Skip final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersSkip", Enumerable<T>)

    // `input` must be set; create() checks it.
    Skip(std::shared_ptr<Enumerable<T>> input, uint32_t skip) : input_(std::move(input)), n_items_(skip) {}

    static std::shared_ptr<Skip> create(std::shared_ptr<Enumerable<T>> input, uint32_t skip)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Skip::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Skip>(std::move(input), skip);
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        // Inlined into the tracker, as the filter's look-ahead is.
        auto next = [n = n_items_, input = detail::InputReader<T>(input_->get_tracker()),
                     skipped = uint32_t{0}]() mutable __attribute__((always_inline)) -> std::optional<T> {
            for (; skipped < n; ++skipped)
                if (!input.skip())
                    return std::nullopt;
            return input.next_where([](const T&) { return true; });
        };
        return make_advance_tracker(std::move(next));
    }

    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        return *count > n_items_ ? *count - n_items_ : 0;
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

    // Runs the input's own iteration and hides the first n elements from the handler;
    // no tracker of its own is made.
    bool iterate_if(const PredicateDelegate<T>& handler) override
    {
        uint64_t seen = 0;
        return detail::iterate_elements(*input_,
                                        [&](const T& element) { return seen++ < n_items_ || handler(element); });
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
    uint32_t n_items_;
};

} // namespace Quorvale::Modifiers
