#pragma once
// The lazy sequence of elements of one type T on which every collection, operator and
// view of the system stands.
//
// A sequence is a description, not a container: get_tracker() gives a fresh iterator
// that re-reads the source from its start, peek_count() tells the number of elements
// when that costs nothing, and get_info() describes the sequence for debugging.
// Operations that give a sequence read nothing when called.

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "Delegates.hpp"
#include "Operators/Equality.hpp"
#include "Equatable.hpp"
#include "Forward.hpp"
#include "Object.hpp"
#include "Tracker.hpp"
#include "Type.hpp"
#include "detail/Deduce.hpp"

namespace Quorvale {

template <class T> class Enumerable : public virtual Equatable {
public:
    QUORVALE_TYPE("QuorvaleEnumerable", Equatable)

    using element_type = T;

    // A new iterator positioned before the first element.
    virtual std::unique_ptr<Tracker<T>> get_tracker() = 0;
    // The number of elements when it is known without traversing; nothing otherwise.
    virtual std::optional<uint32_t> peek_count() = 0;
    // A new description of the sequence: category, element type, count and sources.
    virtual std::shared_ptr<EnumerableInfo> get_info() = 0;

    // Calls `handler` on each element until it answers false. True when the whole
    // sequence was traversed; the handler is never called again after it answered false.
    virtual bool iterate_if(const PredicateDelegate<T>& handler);
    // Calls `handler` on each element; without one it just drains the sequence.
    virtual void iterate(const ItemDelegate<T>& handler = nullptr);
    // The tracker for foreach loops: get_tracker().
    virtual std::unique_ptr<Tracker<T>> iterator();

    // The number of elements (matching `predicate` when given). Without a predicate it
    // answers from peek_count() when that is known, without traversing.
    virtual uint32_t count(const PredicateDelegate<T>& predicate = nullptr);
    // As count, in 64 bits; always traverses.
    virtual uint64_t count_ulong(const PredicateDelegate<T>& predicate = nullptr);
    // Whether an element matches (without a predicate: whether there is one); stops at
    // the first match.
    virtual bool any(const PredicateDelegate<T>& predicate = nullptr);
    // Whether every element matches; stops at the first that does not; true when empty.
    virtual bool all(const PredicateDelegate<T>& predicate);
    // Whether no element matches (without a predicate: whether it is empty).
    virtual bool no(const PredicateDelegate<T>& predicate = nullptr);

    // The receiver itself, typed as a plain sequence.
    virtual std::shared_ptr<Enumerable<T>> as_enumerable();
    // The element type (a forwarding sequence gives its inner sequence's).
    virtual const Type& get_element_type();

    // True when `other` is this sequence, else whether it is a sequence of the same
    // element type that matches this one with the default equality.
    bool equals(const std::shared_ptr<Object>& other) override;

    // Lazy operations: each gives a new operator that reads nothing until traversed.
    // Operations that keep a delegate take it by value; the operator owns it.

    // The sequence that the operators built by the member templates read: the receiver
    // itself; a forwarding sequence answers with its inner sequence's at call time.
    virtual std::shared_ptr<Enumerable<T>> operator_input();

    // The elements for which `predicate` holds.
    virtual std::shared_ptr<Enumerable<T>> where(PredicateDelegate<T> predicate);
    // The elements from the first one for which `predicate` holds to the end.
    virtual std::shared_ptr<Enumerable<T>> from(PredicateDelegate<T> predicate);
    // The elements before the first one for which `predicate` holds.
    virtual std::shared_ptr<Enumerable<T>> until(PredicateDelegate<T> predicate);
    // The values that `transform` writes for the elements it keeps (returns true for).
    template <class TOut>
    std::shared_ptr<Enumerable<TOut>> select_where(FilterTransformDelegate<T, TOut> transform);
    // transform(element) for each element; TOut is what `transform` gives unless named.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, T>>> select(F transform);
    // A pair of transform1(element) and transform2(element), both set, for each element.
    template <class TFirst = detail::Deduced, class TSecond = detail::Deduced, class F1, class F2>
    std::shared_ptr<
        Enumerable<std::shared_ptr<Pair<detail::result_or_t<TFirst, F1, T>, detail::result_or_t<TSecond, F2, T>>>>>
    select_pairs(F1 transform1, F2 transform2);
    // The elements of transform(element) for each element in turn; `transform` gives a
    // sequence of TOut (or of a class derived from one).
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<detail::many_result_or_t<TOut, F, T>>> select_many(F transform);
    // A selection context of each element and transform(element).
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<SelectionContext<T, detail::result_or_t<TOut, F, T>>>>
    contextualised_select(F transform);
    // Each element converted to TOut: object pointers by a checked downcast (null when
    // the object is not a TOut), other values by conversion.
    template <class TOut> std::shared_ptr<Enumerable<TOut>> cast();
    // The object elements that are instances of TOut, as TOut; null elements are dropped.
    template <class TOut> std::shared_ptr<Enumerable<TOut>> of_type();
    // Each element, after handler(element) has run, on every pass. The handler is kept
    // as given: what it refers to must outlive the passes.
    virtual std::shared_ptr<Enumerable<T>> act(const ItemDelegate<T>& handler);

    // Ascending order of `compare`, stable; without one the default ordering of T.
    virtual std::shared_ptr<Enumerable<T>> sort(CompareDelegate<T> compare);
    // Stable ascending order of the keys `key_selector` gives; without `comparitor` the
    // default comparison of the key type.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> order_by(Selector key_selector,
                                            std::type_identity_t<CompareDelegate<Key>> comparitor = nullptr);
    // Stable descending order of the keys: the key comparison with its operands swapped.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> order_by_descending(Selector key_selector,
                                                       std::type_identity_t<CompareDelegate<Key>> comparitor = nullptr);
    // Order by several keys: `config` declares them on a configuration, once, during the call.
    virtual std::shared_ptr<Enumerable<T>>
    order_by_complex(const ItemDelegate<std::shared_ptr<OrderConfiguration<T>>>& config);

    // The receiver's elements, then those of `other`.
    virtual std::shared_ptr<Enumerable<T>> concat(std::shared_ptr<Enumerable<T>> other);
    // The receiver's elements, then `times` copies of `item`.
    virtual std::shared_ptr<Enumerable<T>> suffix_with(const T& item, uint32_t times);
    // `times` copies of `item`, then the receiver's elements.
    virtual std::shared_ptr<Enumerable<T>> prefix_with(const T& item, uint32_t times);
    // At most the first `count` elements; ends over an endless sequence too.
    virtual std::shared_ptr<Enumerable<T>> take(uint32_t count);
    // The elements after the first `count`.
    virtual std::shared_ptr<Enumerable<T>> skip(uint32_t count);
    // All but the last `count` elements.
    virtual std::shared_ptr<Enumerable<T>> skip_last(uint32_t count);
    // The last `count` elements; none for 0.
    virtual std::shared_ptr<Enumerable<T>> take_last(uint32_t count);

    // transform(pair) for each position until both sequences have ended; the pair tells
    // which sides still had an element. `other` is a sequence of any element type.
    template <class TOut = detail::Deduced, class S, class F>
    std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, std::shared_ptr<Pair<T, detail::sequence_element_t<S>>>>>>
    zip(const std::shared_ptr<S>& other, F transform);
    // A pair of the elements at each position, until both sequences have ended.
    template <class S>
    std::shared_ptr<Enumerable<std::shared_ptr<Pair<T, detail::sequence_element_t<S>>>>>
    pair_up(const std::shared_ptr<S>& other);
    // Each element with its position, counting from 0. Not virtual: a virtual member
    // would instantiate the positions of the positions, without end.
    std::shared_ptr<Enumerable<PositionItemPair<T>>> with_positions();

    // The elements from last to first.
    virtual std::shared_ptr<Enumerable<T>> reverse();
    // The elements, then copies of `pad_item` until at least `minimum_length` have come.
    virtual std::shared_ptr<Enumerable<T>> pad_end(uint32_t minimum_length, const T& pad_item);
    // Copies of `pad_item` first, then the elements, to at least `minimum_length`.
    virtual std::shared_ptr<Enumerable<T>> pad_start(uint32_t minimum_length, const T& pad_item);
    // After each element, the accumulator scanning_delegate(accumulator, element),
    // starting from `initial_value`, which is not yielded itself.
    template <class TOut>
    std::shared_ptr<Enumerable<TOut>>
    scan(TOut initial_value, std::type_identity_t<AggregateDelegate<TOut, T>> scanning_delegate);

    // Folding and matching.

    // The fold of the elements, in order, from a copy of `initial`: aggregate_func is
    // called as (accumulator, element) and gives the next accumulator.
    template <class TOut, class F> TOut aggregate(TOut initial, F aggregate_func);
    // The first element with the largest key; nothing when the sequence is empty.
    virtual std::optional<T> max(const TransformDelegate<T, int32_t>& int_delegate);
    // The first element with the smallest key; nothing when the sequence is empty.
    virtual std::optional<T> min(const TransformDelegate<T, int32_t>& int_delegate);
    // Whether an element equals `item` (called as equator(element, item); without one the
    // default equality of T). Stops at the first match.
    virtual bool contains(const T& item, const EqualityDelegate<T>& equator = nullptr);
    // Whether both sequences have the same length and equal elements position by position.
    virtual bool matches(const std::shared_ptr<Enumerable<T>>& other,
                         const EqualityDelegate<T>& compare_func = nullptr);
    // As matches, comparing the properties that `property_selector` takes from the elements.
    template <class TProp = detail::Deduced, class Selector, class Prop = detail::result_or_t<TProp, Selector, T>>
    bool matches_by(const std::shared_ptr<Enumerable<T>>& other, Selector property_selector,
                    const std::type_identity_t<EqualityDelegate<Prop>>& compare_func = nullptr);

    // Element access and materialisers.

    // Grouping, histograms and element conversions.

    // Typed views, sealing and caching.

    // Range-for: `for (auto& item : *sequence)`.
    TrackerIterator<T> begin() { return TrackerIterator<T>(iterator()); }
    std::default_sentinel_t end() { return {}; }

protected:
    Enumerable() = default;
};

template <class T> bool Enumerable<T>::iterate_if(const PredicateDelegate<T>& handler)
{
    auto tracker = get_tracker();
    while (tracker->has_next()) {
        T element = tracker->get_next();
        if (!handler(element))
            return false;
    }
    return true;
}

template <class T> void Enumerable<T>::iterate(const ItemDelegate<T>& handler)
{
    if (handler)
        iterate_if([&](const T& element) {
            handler(element);
            return true;
        });
    else
        iterate_if([](const T&) { return true; });
}

template <class T> std::unique_ptr<Tracker<T>> Enumerable<T>::iterator() { return get_tracker(); }

template <class T> uint32_t Enumerable<T>::count(const PredicateDelegate<T>& predicate)
{
    if (!predicate) {
        if (auto known = peek_count())
            return *known;
    }
    uint32_t result = 0;
    iterate([&](const T& element) {
        if (!predicate || predicate(element))
            ++result;
    });
    return result;
}

template <class T> uint64_t Enumerable<T>::count_ulong(const PredicateDelegate<T>& predicate)
{
    uint64_t result = 0;
    iterate([&](const T& element) {
        if (!predicate || predicate(element))
            ++result;
    });
    return result;
}

template <class T> bool Enumerable<T>::any(const PredicateDelegate<T>& predicate)
{
    bool found = false;
    iterate_if([&](const T& element) {
        found = !predicate || predicate(element);
        return !found;
    });
    return found;
}

template <class T> bool Enumerable<T>::all(const PredicateDelegate<T>& predicate)
{
    if (!detail::require(static_cast<bool>(predicate), "Quorvale::Enumerable::all", "predicate != NULL"))
        return false;
    return !any([&](const T& element) { return !predicate(element); });
}

template <class T> bool Enumerable<T>::no(const PredicateDelegate<T>& predicate)
{
    if (!predicate)
        return !any();
    return all([&](const T& element) { return !predicate(element); });
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::as_enumerable() { return shared_from(this); }

template <class T> const Type& Enumerable<T>::get_element_type() { return type_of<T>(); }

} // namespace Quorvale
