#pragma once
// The elements of a first sequence, then those of a second. Both trackers are taken
// when the pass starts.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class Concat final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersConcat", Enumerable<T>)

    // Both sequences must be set; create() checks them.
    Concat(std::shared_ptr<Enumerable<T>> first, std::shared_ptr<Enumerable<T>> second)
        : e1_(std::move(first)), e2_(std::move(second))
    {
    }

    static std::shared_ptr<Concat> create(std::shared_ptr<Enumerable<T>> first, std::shared_ptr<Enumerable<T>> second)
    {
        if (!detail::require(first != nullptr, "Quorvale::Modifiers::Concat::create", "first != NULL")
            || !detail::require(second != nullptr, "Quorvale::Modifiers::Concat::create", "second != NULL"))
            return nullptr;
        return std::make_shared<Concat>(std::move(first), std::move(second));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        std::shared_ptr<Tracker<T>> tracker1 = e1_->get_tracker();
        std::shared_ptr<Tracker<T>> tracker2 = e2_->get_tracker();
        return make_lambda_tracker(
            [self = shared_from(this), tracker1, tracker2] { return tracker1->has_next() || tracker2->has_next(); },
            [tracker1, tracker2] { return tracker1->has_next() ? tracker1->get_next() : tracker2->get_next(); });
    }

    // The sum when both counts are known; a sum beyond 32 bits is unknown rather than wrapped.
    std::optional<uint32_t> peek_count() override
    {
        auto count1 = e1_->peek_count();
        auto count2 = e2_->peek_count();
        if (!count1 || !count2)
            return std::nullopt;
        uint64_t sum = uint64_t{*count1} + *count2;
        if (sum > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
        return static_cast<uint32_t>(sum);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer(*this, EnumerableCategory::COMPUTED, {e1_->get_info(), e2_->get_info()});
    }

private:
    std::shared_ptr<Enumerable<T>> e1_;
    std::shared_ptr<Enumerable<T>> e2_;
};

} // namespace Quorvale::Modifiers
