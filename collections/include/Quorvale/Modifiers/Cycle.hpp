#pragma once
// The whole input a number of times over. Every repetition is a new pass of the input,
// so what the input holds when a repetition starts is what that repetition yields.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"
#include "../detail/CountLimit.hpp"

namespace Quorvale::Modifiers {

template <class T> class Cycle final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersCycle", Enumerable<T>)

    // `input` must be set; create() checks it.
    Cycle(std::shared_ptr<Enumerable<T>> input, uint32_t cycles) : cycles_(cycles), input_(std::move(input)) { }

    static std::shared_ptr<Cycle> create(std::shared_ptr<Enumerable<T>> input, uint32_t cycles)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Cycle::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Cycle>(std::move(input), cycles);
    }

    // No cycle at all opens no pass of the input.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        struct Pass {
            std::unique_ptr<Tracker<T>> input;
            uint32_t started = 1; // repetitions begun so far
        };
        auto pass = std::make_shared<Pass>();
        if (cycles_ > 0)
            pass->input = input_->get_tracker();
        return make_lambda_tracker(
            [self = shared_from(this), pass] {
                if (self->cycles_ == 0)
                    return false;
                while (!pass->input->has_next()) {
                    if (pass->started >= self->cycles_)
                        return false;
                    pass->input = self->input_->get_tracker();
                    ++pass->started;
                }
                return true;
            },
            [pass] { return pass->input->get_next(); });
    }

    // The input's count times the cycles, unless that passes the limit of a count.
    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        return detail::count_within_limit(uint64_t {*count} * cycles_);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    uint32_t cycles_;
    std::shared_ptr<Enumerable<T>> input_;
};

} // namespace Quorvale::Modifiers
