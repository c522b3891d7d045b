#pragma once
// The input's elements, then copies of a pad element until at least a minimum number of
// elements have been yielded.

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

template <class T> class Padding final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersPadding", Enumerable<T>)

    // Keeps its own copy of `pad_item`. `input` must be set; create() checks it.
    Padding(std::shared_ptr<Enumerable<T>> input, T pad_item, uint32_t min_length)
        : min_length_(min_length), input_(std::move(input)), pad_item_(std::move(pad_item))
    {
    }

    static std::shared_ptr<Padding> create(std::shared_ptr<Enumerable<T>> input, T pad_item, uint32_t min_length)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Padding::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Padding>(std::move(input), std::move(pad_item), min_length);
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        struct Pass {
            std::unique_ptr<Tracker<T>> input;
            uint64_t count = 0; // wide enough never to wrap back below the minimum
        };
        auto pass = std::make_shared<Pass>(Pass{input_->get_tracker()});
        return make_lambda_tracker(
            [self = shared_from(this), pass] { return pass->count < self->min_length_ || pass->input->has_next(); },
            [self = shared_from(this), pass]() -> T {
                ++pass->count;
                if (pass->input->has_next())
                    return pass->input->get_next();
                return self->pad_item_;
            });
    }

    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        return std::max(*count, min_length_);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    uint32_t min_length_;
    std::shared_ptr<Enumerable<T>> input_;
    T pad_item_;
};

} // namespace Quorvale::Modifiers
