/*
 * Each pass keeps its input tracker and the running accumulator in one shared state that both
 * lambdas of the tracker hold. get_next reads one input element, folds it into the accumulator
 * with the delegate, stores the result and returns it. has_next only asks the input, so a pass
 * yields exactly as many elements as the input, which is why peek_count forwards the input's count
 * unchanged.
 */
#pragma once
// The running accumulation of the input: after each element, the new accumulator. Each
// pass starts again from the initial value, which is never yielded itself.

#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class TIn, class TOut> class Scanner final : public Enumerable<TOut> {
public:
    QUORVALE_TYPE("QuorvaleModifiersScanner", Enumerable<TOut>)

    // Keeps its own copy of `initial`. `input` must be set; create() checks it.
    Scanner(std::shared_ptr<Enumerable<TIn>> input, TOut initial, AggregateDelegate<TOut, TIn> aggregating_func)
        : input_(std::move(input)), initial_(std::move(initial)), aggregating_func_(std::move(aggregating_func))
    {
    }

    static std::shared_ptr<Scanner> create(std::shared_ptr<Enumerable<TIn>> input, TOut initial,
                                           AggregateDelegate<TOut, TIn> aggregating_func)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Scanner::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Scanner>(std::move(input), std::move(initial), std::move(aggregating_func));
    }

    std::unique_ptr<Tracker<TOut>> get_tracker() override
    {
        struct Pass {
            std::unique_ptr<Tracker<TIn>> input;
            TOut head;
        };
        // The state starts from a copy of initial_, so passes never see each other's accumulator
        // and the operator's initial value is not changed.
        auto pass = std::make_shared<Pass>(Pass{input_->get_tracker(), initial_});
        return make_lambda_tracker([pass] { return pass->input->has_next(); },
                                   [self = shared_from(this), pass]() -> TOut {
                                       // Example: initial 0 with addition over 1, 2, 3 yields 1,
                                       // 3, 6. The delegate gets the previous accumulator first
                                       // and the element second. Only this lambda holds self,
                                       // which keeps aggregating_func_ alive for the tracker.
                                       pass->head = self->aggregating_func_(pass->head, pass->input->get_next());
                                       return pass->head;
                                   });
    }

    std::optional<uint32_t> peek_count() override { return input_->peek_count(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<TIn>> input_;
    TOut initial_;
    AggregateDelegate<TOut, TIn> aggregating_func_;
};

} // namespace Quorvale::Modifiers
