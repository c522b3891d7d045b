/*
 * Turns each lazy call into a Modifiers operator wrapped around operator_input() and returns it as
 * a shared pointer, so calls chain into a pipeline of operators. Several operations have no
 * operator of their own and are built from others: select_pairs, contextualised_select, cast and
 * act go through select; select_many flattens a select with MergeQuery; suffix_with and
 * prefix_with concatenate a selection over Indices; pad_start reverses around pad_end; and
 * order_by_complex builds a comparator and then sorts. Each method that takes a second sequence
 * checks it with detail::require and returns nullptr when it is null.
 */
#pragma once
// The lazy operations of the sequence type, defined once the operator classes are
// complete. Each builds its operator over operator_input(), so that a forwarding
// sequence binds it to the inner sequence it has at the time of the call.

#include <memory>
#include <type_traits>
#include <utility>

#include "../Enumerable.hpp"
#include "../Log.hpp"
#include "../Modifiers/Concat.hpp"
#include "../Modifiers/Filter.hpp"
#include "../Modifiers/FilterTransform.hpp"
#include "../Modifiers/From.hpp"
#include "../Modifiers/MergeQuery.hpp"
#include "../Modifiers/Order.hpp"
#include "../Modifiers/Padding.hpp"
#include "../Modifiers/Position.hpp"
#include "../Modifiers/Reverse.hpp"
#include "../Modifiers/Scanner.hpp"
#include "../Modifiers/Skip.hpp"
#include "../Modifiers/SkipLast.hpp"
#include "../Modifiers/Sort.hpp"
#include "../Modifiers/Take.hpp"
#include "../Modifiers/TakeLast.hpp"
#include "../Modifiers/Transform.hpp"
#include "../Modifiers/Until.hpp"
#include "../Modifiers/Zip.hpp"
#include "../OrderConfiguration.hpp"
#include "../Pair.hpp"
#include "../PositionItemPair.hpp"
#include "../SelectionContext.hpp"
#include "../detail/ElementTraits.hpp"
#include "../detail/Indices.hpp"

namespace Quorvale {

// The base version hands back this sequence through shared_from, but every operator below reads
// whatever this returns, so a sequence that returns another object here changes the input of all
// of them.
template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::operator_input()
{
    return shared_from(this);
}

// Filter is instantiated with the callable's own type F, unlike from and until, which take a
// PredicateDelegate.
template <class T> template <class F> std::shared_ptr<Enumerable<T>> Enumerable<T>::where(F predicate)
{
    return Modifiers::Filter<T, F>::create(operator_input(), std::move(predicate));
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::from(PredicateDelegate<T> predicate)
{
    return Modifiers::From<T>::create(operator_input(), std::move(predicate));
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::until(PredicateDelegate<T> predicate)
{
    return Modifiers::Until<T>::create(operator_input(), std::move(predicate));
}

template <class T> template <class TOut>
std::shared_ptr<Enumerable<TOut>> Enumerable<T>::select_where(FilterTransformDelegate<T, TOut> transform)
{
    return Modifiers::FilterTransform<T, TOut>::create(operator_input(), std::move(transform));
}

template <class T> template <class TOut, class F>
std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, T>>> Enumerable<T>::select(F transform)
{
    // The element type comes from detail::result_or_t over TOut, F and T, and the same type is
    // given to Transform, so the operator and the returned sequence agree on it.
    return Modifiers::Transform<T, detail::result_or_t<TOut, F, T>, F>::create(operator_input(), std::move(transform));
}

template <class T> template <class TFirst, class TSecond, class F1, class F2> std::shared_ptr<
    Enumerable<std::shared_ptr<Pair<detail::result_or_t<TFirst, F1, T>, detail::result_or_t<TSecond, F2, T>>>>>
Enumerable<T>::select_pairs(F1 transform1, F2 transform2)
{
    using First = detail::result_or_t<TFirst, F1, T>;
    using Second = detail::result_or_t<TSecond, F2, T>;
    // Both selectors run once per element, transform1 before transform2, and the lambda is mutable
    // so selectors captured by value may change their own state between calls.
    return select<std::shared_ptr<Pair<First, Second>>>(
        [transform1 = std::move(transform1), transform2 = std::move(transform2)](const T& item) mutable {
            First first = transform1(item);
            Second second = transform2(item);
            return std::make_shared<Pair<First, Second>>(std::move(first), std::move(second));
        });
}

template <class T> template <class TOut, class F>
std::shared_ptr<Enumerable<detail::many_result_or_t<TOut, F, T>>> Enumerable<T>::select_many(F transform)
{
    using Inner = std::shared_ptr<Enumerable<detail::many_result_or_t<TOut, F, T>>>;
    // Each element is first mapped to an inner sequence; if building that selection gives null,
    // the null is returned before MergeQuery is created.
    auto inners = select<Inner>(std::move(transform));
    if (!inners)
        return nullptr;
    return Modifiers::MergeQuery<detail::many_result_or_t<TOut, F, T>>::create(std::move(inners));
}

template <class T> template <class TOut, class F>
std::shared_ptr<Enumerable<SelectionContext<T, detail::result_or_t<TOut, F, T>>>>
Enumerable<T>::contextualised_select(F transform)
{
    using Context = SelectionContext<T, detail::result_or_t<TOut, F, T>>;
    // The result is stored next to the item it came from, so each element carries both the input
    // and the output.
    return select<Context>([transform = std::move(transform)](const T& item) mutable {
        return Context{item, transform(item)};
    });
}

template <class T> template <class TOut> std::shared_ptr<Enumerable<TOut>> Enumerable<T>::cast()
{
    // The conversion is picked at compile time: an implicit conversion when one exists; between
    // shared pointers a dynamic_pointer_cast, which gives null for an element of another dynamic
    // type; otherwise a static_cast, which must compile for T and TOut.
    return select<TOut>([](const T& item) -> TOut {
        if constexpr (std::is_convertible_v<const T&, TOut>) {
            return item;
        } else if constexpr (detail::is_shared_ptr_v<T> && detail::is_shared_ptr_v<TOut>) {
            // dynamic_pointer_cast only compiles on a polymorphic source class, so this assert
            // stops the build with a readable message first.
            static_assert(std::is_polymorphic_v<detail::pointee_t<T>>, "a downcast needs a polymorphic class");
            return std::dynamic_pointer_cast<detail::pointee_t<TOut>>(item);
        } else {
            return static_cast<TOut>(item);
        }
    });
}

template <class T> template <class TOut> std::shared_ptr<Enumerable<TOut>> Enumerable<T>::of_type()
{
    static_assert(detail::is_shared_ptr_v<T> && detail::is_shared_ptr_v<TOut>, "of_type selects object elements");
    using Wanted = const detail::pointee_t<TOut>;
    // For a polymorphic pointee the test is a runtime dynamic_cast, which is false for a null
    // item; otherwise it is settled at compile time by whether the pointer converts, and null
    // items are dropped.
    auto instances = where([](const T& item) {
        if constexpr (std::is_polymorphic_v<detail::pointee_t<T>>)
            return dynamic_cast<Wanted*>(item.get()) != nullptr;
        else
            return item != nullptr && std::is_convertible_v<const detail::pointee_t<T>*, Wanted*>;
    });
    // The kept items are converted through cast; a null from where is passed back as nullptr.
    return instances ? instances->template cast<TOut>() : nullptr;
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::act(const ItemDelegate<T>& handler)
{
    // The handler runs as each element is pulled through and the element passes on unchanged;
    // handler is captured by copy, so the lambda does not depend on the caller's reference.
    return select<T>([handler](const T& item) {
        handler(item);
        return item;
    });
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::sort(CompareDelegate<T> compare)
{
    return Modifiers::Sort<T>::create(operator_input(), std::move(compare));
}

// type_identity_t keeps the comparator out of template deduction, so Key is fixed by the other
// template parameters and not by the comparator argument.
template <class T> template <class TKey, class Selector, class Key> std::shared_ptr<Enumerable<T>>
Enumerable<T>::order_by(Selector key_selector, std::type_identity_t<CompareDelegate<Key>> comparitor)
{
    // The last argument is false here and true in order_by_descending; everything else is the
    // same.
    return Modifiers::Order<T, Key>::create(operator_input(), std::move(key_selector), std::move(comparitor), false);
}

template <class T> template <class TKey, class Selector, class Key> std::shared_ptr<Enumerable<T>>
Enumerable<T>::order_by_descending(Selector key_selector, std::type_identity_t<CompareDelegate<Key>> comparitor)
{
    return Modifiers::Order<T, Key>::create(operator_input(), std::move(key_selector), std::move(comparitor), true);
}

template <class T> std::shared_ptr<Enumerable<T>>
Enumerable<T>::order_by_complex(const ItemDelegate<std::shared_ptr<OrderConfiguration<T>>>& config)
{
    // The caller's callback fills in a fresh configuration once, before its comparator is built
    // and handed to sort.
    auto configuration = std::make_shared<OrderConfiguration<T>>();
    config(configuration);
    return sort(configuration->build_comparitor());
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::concat(std::shared_ptr<Enumerable<T>> other)
{
    // A null other is reported through detail::require and gives nullptr instead of an operator.
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::concat", "other != NULL"))
        return nullptr;
    return Modifiers::Concat<T>::create(operator_input(), std::move(other));
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::suffix_with(const T& item, uint32_t times)
{
    // Each element of Indices(times) is mapped to a copy of item, and that selection is appended
    // after this sequence.
    return concat(
        std::make_shared<detail::Indices>(times)->template select<T>([item](const uint32_t&) { return item; }));
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::prefix_with(const T& item, uint32_t times)
{
    auto copies
        = std::make_shared<detail::Indices>(times)->template select<T>([item](const uint32_t&) { return item; });
    // Here the copies come first and this sequence is the concat argument, so operator_input() is
    // passed explicitly.
    return copies->concat(operator_input());
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::take(uint32_t count)
{
    return Modifiers::Take<T>::create(operator_input(), count);
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::skip(uint32_t count)
{
    return Modifiers::Skip<T>::create(operator_input(), count);
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::skip_last(uint32_t count)
{
    return Modifiers::SkipLast<T>::create(operator_input(), count);
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::take_last(uint32_t count)
{
    return Modifiers::TakeLast<T>::create(operator_input(), count);
}

template <class T> template <class TOut, class S, class F>
std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, std::shared_ptr<Pair<T, detail::sequence_element_t<S>>>>>>
Enumerable<T>::zip(const std::shared_ptr<S>& other, F transform)
{
    using TOther = detail::sequence_element_t<S>;
    using Result = detail::result_or_t<TOut, F, std::shared_ptr<Pair<T, TOther>>>;
    // TOther is the element type of S; the transform receives a shared pointer to a Pair of this
    // element and the other's, and Result is TOut or what the transform returns for it.
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::zip", "other != NULL"))
        return nullptr;
    return Modifiers::Zip<T, TOther, Result>::create(operator_input(), other, std::move(transform));
}

template <class T> template <class S>
std::shared_ptr<Enumerable<std::shared_ptr<Pair<T, detail::sequence_element_t<S>>>>>
Enumerable<T>::pair_up(const std::shared_ptr<S>& other)
{
    using Paired = std::shared_ptr<Pair<T, detail::sequence_element_t<S>>>;
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::pair_up", "other != NULL"))
        return nullptr;
    // A pair never changes, so the zip's own pair is handed on as the element.
    return zip<Paired>(other, [](const Paired& pair) { return pair; });
}

template <class T> std::shared_ptr<Enumerable<PositionItemPair<T>>> Enumerable<T>::with_positions()
{
    return Modifiers::Position<T>::create(operator_input());
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::reverse()
{
    return Modifiers::Reverse<T>::create(operator_input());
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::pad_end(uint32_t minimum_length, const T& pad_item)
{
    // Padding::create takes the pad item before the minimum length, the reverse of this method's
    // parameters.
    return Modifiers::Padding<T>::create(operator_input(), pad_item, minimum_length);
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::pad_start(uint32_t minimum_length, const T& pad_item)
{
    // Padding at the start is done as reverse, pad at the end, reverse back, so whatever pad_end
    // adds at the end ends up at the start; a null first reverse gives nullptr.
    auto reversed = reverse();
    return reversed ? reversed->pad_end(minimum_length, pad_item)->reverse() : nullptr;
}

// The delegate parameter is under type_identity_t, so TOut is deduced from initial_value alone and
// a lambda can be passed as the delegate.
template <class T> template <class TOut> std::shared_ptr<Enumerable<TOut>>
Enumerable<T>::scan(TOut initial_value, std::type_identity_t<AggregateDelegate<TOut, T>> scanning_delegate)
{
    return Modifiers::Scanner<T, TOut>::create(operator_input(), std::move(initial_value),
                                               std::move(scanning_delegate));
}

} // namespace Quorvale
