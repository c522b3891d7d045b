/*
 * Each pass is an advance tracker whose lambda owns the input tracker and a deque buffer. Every
 * call reads forward until the buffer holds more than n elements, then hands out the oldest. When
 * the input runs out, the n elements still buffered are dropped by returning nothing. peek_count
 * subtracts n from a known input count, clamped at zero.
 */
#pragma once
// Every element but the last n: an element is yielded once n further elements have been
// read behind it, so a pass holds at most n + 1 of them.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class SkipLast final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersSkipLast", Enumerable<T>)

    // `input` must be set; create() checks it.
    SkipLast(std::shared_ptr<Enumerable<T>> input, uint32_t skip) : input_(std::move(input)), n_items_(skip) {}

    static std::shared_ptr<SkipLast> create(std::shared_ptr<Enumerable<T>> input, uint32_t skip)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::SkipLast::create", "input != NULL"))
            return nullptr;
        return std::make_shared<SkipLast>(std::move(input), skip);
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return make_advance_tracker(
            [n = n_items_, input = input_->get_tracker(), buffer = std::deque<T>()]() mutable -> std::optional<T> {
                while (input->has_next()) {
                    buffer.push_back(input->get_next());
                    // Example: n = 2 over a, b, c, d. The first call reads a, b, c and returns a;
                    // the second reads d and returns b; the third finds the input empty and ends
                    // with c, d left behind. With n = 0 each element is returned as soon as it is
                    // read.
                    if (buffer.size() > n) {
                        T oldest = std::move(buffer.front());
                        buffer.pop_front();
                        return oldest;
                    }
                }
                return std::nullopt;
            });
    }

    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        // The clamp keeps the unsigned subtraction from wrapping: a count of 3 with n = 5 gives 0.
        return *count > n_items_ ? *count - n_items_ : 0;
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
    uint32_t n_items_;
};

} // namespace Quorvale::Modifiers
