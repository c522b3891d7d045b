#pragma once
// A sequence that passes the elements of its input through unchanged and writes one
// numbered trace line for each element read, through the debug printer. It announces
// itself when it is made and writes a trace message for each peek_count and get_info.
//
// The numbering belongs to the trace, not to a traversal: a second pass, or a second
// tracker, goes on where the first stopped.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "DebugPrinter.hpp"
#include "Enumerable.hpp"
#include "EnumerableCategory.hpp"
#include "EnumerableInfo.hpp"
#include "LambdaTracker.hpp"
#include "Log.hpp"
#include "Operators/Stringify.hpp"

namespace Quorvale {

template <class T> class TraceEnumerable : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleTraceEnumerable", Enumerable<T>)

    // `input` and `info` (the description of `input` the caller built) must be set;
    // create() checks them. Without `stringifier` the element type's default text form
    // names the elements. Writes the registration of `info` at once.
    TraceEnumerable(std::shared_ptr<Enumerable<T>> input, const std::shared_ptr<EnumerableInfo>& info,
                    StringifyDelegate<T> stringifier, std::string additional_message,
                    DebugOutputDelegate output_func, bool formatting)
        : input_(std::move(input)),
          stringifier_(stringifier ? std::move(stringifier) : Operators::stringify<T>()),
          additional_message_(std::move(additional_message)), output_func_(std::move(output_func)),
          formatting_(formatting)
    {
        DebugPrinter::print_trace_registration(info, additional_message_, output_func_, formatting_);
    }

    static std::shared_ptr<TraceEnumerable> create(std::shared_ptr<Enumerable<T>> input,
                                                   const std::shared_ptr<EnumerableInfo>& info,
                                                   StringifyDelegate<T> stringifier, std::string additional_message,
                                                   DebugOutputDelegate output_func, bool formatting)
    {
        if (!detail::require(input != nullptr, "Quorvale::TraceEnumerable::create", "input != NULL")
            || !detail::require(info != nullptr, "Quorvale::TraceEnumerable::create", "info != NULL"))
            return nullptr;
        return std::make_shared<TraceEnumerable>(std::move(input), info, std::move(stringifier),
                                                 std::move(additional_message), std::move(output_func), formatting);
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        std::shared_ptr<Tracker<T>> tracker = input_->get_tracker();
        return make_lambda_tracker([tracker] { return tracker->has_next(); },
                                   [self = shared_from(this), tracker] {
                                       T element = tracker->get_next();
                                       self->trace(element);
                                       return element;
                                   });
    }

    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        message("peek_count() returned value " + (count ? std::to_string(*count) : std::string("NULL")));
        return count;
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        message("get_info() called");
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    void trace(const T& element)
    {
        std::string text = stringifier_(element);
        // Atomic, so that passes on several threads still number each element once.
        DebugPrinter::print_trace(counter_.fetch_add(1), text, additional_message_, output_func_, formatting_);
    }

    void message(const std::string& text)
    {
        DebugPrinter::print_trace_debug_message(text, additional_message_, output_func_, formatting_);
    }

    std::shared_ptr<Enumerable<T>> input_;
    StringifyDelegate<T> stringifier_;
    std::string additional_message_;
    DebugOutputDelegate output_func_;
    bool formatting_;
    std::atomic<uint32_t> counter_{0};
};

} // namespace Quorvale
