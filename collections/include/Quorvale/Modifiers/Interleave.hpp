#pragma once
// Alternates the elements of two sequences, the first one's first, and yields the rest
// of the longer one when the shorter ends. The same sequence may be given twice: every
// pass takes a tracker of each input, so the two sides read independently.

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

template <class T> class Interleave final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersInterleave", Enumerable<T>)

    // Both sequences must be set; create() checks them.
    Interleave(std::shared_ptr<Enumerable<T>> en1, std::shared_ptr<Enumerable<T>> en2)
        : e1_(std::move(en1)), e2_(std::move(en2))
    {
    }

    static std::shared_ptr<Interleave> create(std::shared_ptr<Enumerable<T>> en1, std::shared_ptr<Enumerable<T>> en2)
    {
        if (!detail::require(en1 != nullptr, "Quorvale::Modifiers::Interleave::create", "en1 != NULL")
            || !detail::require(en2 != nullptr, "Quorvale::Modifiers::Interleave::create", "en2 != NULL"))
            return nullptr;
        return std::make_shared<Interleave>(std::move(en1), std::move(en2));
    }

    // Takes from the side that did not give the previous element while it has one, else
    // from whichever side still has one.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        struct Pass {
            std::unique_ptr<Tracker<T>> t1;
            std::unique_ptr<Tracker<T>> t2;
            bool last_was_first = false; // as if the second had given the previous one
        };
        auto pass = std::make_shared<Pass>(Pass {e1_->get_tracker(), e2_->get_tracker()});
        return make_lambda_tracker([pass] { return pass->t1->has_next() || pass->t2->has_next(); },
                                   [pass] {
                                       bool from_first;
                                       if (pass->last_was_first && pass->t2->has_next())
                                           from_first = false;
                                       else if (!pass->last_was_first && pass->t1->has_next())
                                           from_first = true;
                                       else
                                           from_first = pass->t1->has_next();
                                       pass->last_was_first = from_first;
                                       return from_first ? pass->t1->get_next() : pass->t2->get_next();
                                   });
    }

    // The sum of both counts when both are known and it stays within a count.
    std::optional<uint32_t> peek_count() override
    {
        auto count1 = e1_->peek_count();
        auto count2 = e2_->peek_count();
        if (!count1 || !count2)
            return std::nullopt;
        return detail::count_within_limit(uint64_t {*count1} + *count2);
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
