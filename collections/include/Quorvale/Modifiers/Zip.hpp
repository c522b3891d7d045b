/*
 * Each pass opens one tracker on each input and shares them between the has-next and next closures
 * of a lambda tracker. Every next call reads one position from both sides, packs the results into
 * a Pair of optional values and passes that pair to the zipper delegate. The count follows the
 * longer input, and the info joins both inputs' infos.
 */
#pragma once
// Walks two sequences side by side until both have ended and turns each position into
// one output value; a side that has ended gives no value and a false is-set flag.

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"
#include "../Pair.hpp"

namespace Quorvale::Modifiers {

template <class TFirst, class TSecond, class TOut> class Zip final : public Enumerable<TOut> {
public:
    QUORVALE_TYPE("QuorvaleModifiersZip", Enumerable<TOut>)

    // Both sequences must be set; create() checks them.
    Zip(std::shared_ptr<Enumerable<TFirst>> en1, std::shared_ptr<Enumerable<TSecond>> en2,
        ZipperTransformDelegate<TFirst, TSecond, TOut> transform)
        : e1_(std::move(en1)), e2_(std::move(en2)), transform_func_(std::move(transform))
    {
    }

    static std::shared_ptr<Zip> create(std::shared_ptr<Enumerable<TFirst>> en1,
                                       std::shared_ptr<Enumerable<TSecond>> en2,
                                       ZipperTransformDelegate<TFirst, TSecond, TOut> transform)
    {
        if (!detail::require(en1 != nullptr, "Quorvale::Modifiers::Zip::create", "en1 != NULL")
            || !detail::require(en2 != nullptr, "Quorvale::Modifiers::Zip::create", "en2 != NULL"))
            return nullptr;
        return std::make_shared<Zip>(std::move(en1), std::move(en2), std::move(transform));
    }

    // Both trackers are created on every call, so each pass reads both inputs from their start.
    // They are shared pointers because both closures hold them.
    std::unique_ptr<Tracker<TOut>> get_tracker() override
    {
        std::shared_ptr<Tracker<TFirst>> tracker1 = e1_->get_tracker();
        std::shared_ptr<Tracker<TSecond>> tracker2 = e2_->get_tracker();
        // The pass lasts while either side has more, so later positions carry no value for the
        // shorter side. Example: inputs of 3 and 5 elements give 5 outputs, and the last 2 have an
        // unset first value.
        return make_lambda_tracker([tracker1, tracker2] { return tracker1->has_next() || tracker2->has_next(); },
                                   [self = shared_from(this), tracker1, tracker2]() -> TOut {
                                       // Both flags are read before either side advances, so a
                                       // side that has ended stays unset for this position.
                                       bool t1vs = tracker1->has_next();
                                       bool t2vs = tracker2->has_next();
                                       std::optional<TFirst> value1;
                                       std::optional<TSecond> value2;
                                       if (t1vs)
                                           value1 = tracker1->get_next();
                                       if (t2vs)
                                           value2 = tracker2->get_next();
                                       // A fresh pair object is made for each position, and the
                                       // read values are moved into it.
                                       auto pair = std::make_shared<Pair<TFirst, TSecond>>(std::move(value1),
                                                                                           std::move(value2));
                                       return self->transform_func_(pair);
                                   });
    }

    // The longer side's count, when both are known.
    std::optional<uint32_t> peek_count() override
    {
        auto count1 = e1_->peek_count();
        auto count2 = e2_->peek_count();
        // An unknown count on either side leaves the total unknown, because the pass runs to the
        // longer side. With counts 3 and 5 the result is 5.
        if (!count1 || !count2)
            return std::nullopt;
        return std::max(*count1, *count2);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer(*this, EnumerableCategory::COMPUTED, {e1_->get_info(), e2_->get_info()});
    }

private:
    std::shared_ptr<Enumerable<TFirst>> e1_;
    std::shared_ptr<Enumerable<TSecond>> e2_;
    ZipperTransformDelegate<TFirst, TSecond, TOut> transform_func_;
};

} // namespace Quorvale::Modifiers
