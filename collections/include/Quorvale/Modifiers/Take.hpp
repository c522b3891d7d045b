/*
 * Each pass shares one state between the tracker's two lambdas: the input tracker and how many
 * elements have been handed out. has_next checks that count before it touches the input. get_next
 * does not check the limit itself; it counts and then forwards the input's next element.
 */
#pragma once
// At most the first n elements. A pass asks the input nothing once n were given, so it
// ends over an endless input too.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class Take final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersTake", Enumerable<T>)

    // `input` must be set; create() checks it.
    Take(std::shared_ptr<Enumerable<T>> input, uint32_t count) : input_(std::move(input)), n_items_(count) {}

    static std::shared_ptr<Take> create(std::shared_ptr<Enumerable<T>> input, uint32_t count)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Take::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Take>(std::move(input), count);
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        struct Pass {
            std::unique_ptr<Tracker<T>> input;
            uint32_t taken = 0;
        };
        auto pass = std::make_shared<Pass>(Pass{input_->get_tracker()});
        // The order of the && matters: once taken reaches n, the input's has_next is never called.
        // With n = 0 the pass is empty and the input is never read.
        return make_lambda_tracker([n = n_items_, pass] { return pass->taken < n && pass->input->has_next(); },
                                   [pass] {
                                       ++pass->taken;
                                       return pass->input->get_next();
                                   });
    }

    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        // Example: an input count of 10 with n = 3 gives 3; a count of 2 with n = 3 gives 2.
        return std::min(*count, n_items_);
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
