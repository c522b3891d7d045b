#pragma once
// The fallible operations of the sequence type: each maps the elements to attempt records
// lazily and presents them through an attempts view. The view is complete wherever these
// are instantiated, since the umbrella header defines it.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../Attempt.hpp"
#include "../DataStructures/ImmutableBuffer.hpp"
#include "../Enumerable.hpp"
#include "../Log.hpp"
#include "../SelectionContext.hpp"

namespace Quorvale {

namespace detail {

// The records that one failure stands for in a flattened sequence of attempts.
template <class TOut> std::shared_ptr<Enumerable<Attempt<TOut>>> failure_only(const std::exception_ptr& error)
{
    return std::make_shared<DataStructures::ImmutableBuffer<Attempt<TOut>>>(
        std::vector<Attempt<TOut>>{Attempt<TOut>::unsuccessful(error)});
}

// The records that a nested step stands for: the sequence it gave, one failure when it
// threw, none when it gave no sequence.
template <class TOut>
std::shared_ptr<Enumerable<Attempt<TOut>>>
nested_records(const Attempt<std::shared_ptr<Enumerable<Attempt<TOut>>>>& nested)
{
    if (!nested.success())
        return failure_only<TOut>(nested.error());
    if (!*nested.result())
        return std::make_shared<DataStructures::ImmutableBuffer<Attempt<TOut>>>(std::vector<Attempt<TOut>>{});
    return *nested.result();
}

} // namespace detail

template <class T>
template <class TOut, class F>
std::shared_ptr<Attempts<detail::result_or_t<TOut, F, T>>> Enumerable<T>::attempt_select(F transform)
{
    using Out = detail::result_or_t<TOut, F, T>;
    auto source = operator_input();
    if (!detail::require(source != nullptr, "Quorvale::Enumerable::attempt_select", "self != NULL"))
        return nullptr;
    return std::make_shared<Attempts<Out>>(source->template select<Attempt<Out>>(
        [transform = std::move(transform)](const T& item) mutable {
            return Attempt<Out>([&]() -> Out { return transform(item); });
        }));
}

template <class T>
template <class TOut, class F>
std::shared_ptr<Attempts<SelectionContext<T, detail::result_or_t<TOut, F, T>>>>
Enumerable<T>::attempt_contextualised_select(F transform)
{
    using Context = SelectionContext<T, detail::result_or_t<TOut, F, T>>;
    return attempt_select<Context>([transform = std::move(transform)](const T& item) mutable {
        return Context{item, transform(item)};
    });
}

template <class T>
template <class TOut, class F>
std::shared_ptr<Attempts<TOut>> Enumerable<T>::attempt_select_nested(F transform)
{
    using Records = std::shared_ptr<Enumerable<Attempt<TOut>>>;
    auto source = operator_input();
    if (!detail::require(source != nullptr, "Quorvale::Enumerable::attempt_select_nested", "self != NULL"))
        return nullptr;
    return std::make_shared<Attempts<TOut>>(source->template select_many<Attempt<TOut>>(
        [transform = std::move(transform)](const T& item) mutable -> Records {
            return detail::nested_records<TOut>(Attempt<Records>([&]() -> Records { return transform(item); }));
        }));
}

template <class T> template <class F> std::shared_ptr<Attempts<T>> Enumerable<T>::attempt_where(F predicate)
{
    // The filter-and-transform operator needs an empty value to write into, which an
    // attempt has not: it writes an optional one.
    using Kept = std::optional<Attempt<T>>;
    auto source = operator_input();
    if (!detail::require(source != nullptr, "Quorvale::Enumerable::attempt_where", "self != NULL"))
        return nullptr;
    auto kept = source->template select_where<Kept>(
        [predicate = std::move(predicate)](const T& item, Kept& out) mutable {
            bool match = true;
            Attempt<T> attempt([&]() -> T {
                match = predicate(item);
                return item;
            });
            if (match)
                out.emplace(std::move(attempt));
            return match;
        });
    return std::make_shared<Attempts<T>>(kept->template select<Attempt<T>>([](const Kept& attempt) { return *attempt; }));
}

template <class T>
template <class M>
std::shared_ptr<Attempts<typename M::native_type>> Enumerable<T>::attempt_map_with(std::shared_ptr<M> mapper)
{
    using Native = typename M::native_type;
    if (!detail::require(mapper != nullptr, "Quorvale::Enumerable::attempt_map_with", "mapper != NULL"))
        return nullptr;
    return attempt_select<Native>([mapper = std::move(mapper)](const T& item) { return mapper->materialise(item); });
}

} // namespace Quorvale
