#pragma once
// Folding and matching of the sequence type, defined once the operators they build on
// are complete.

#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../Log.hpp"
#include "../Operators/Equality.hpp"
#include "../detail/IterateElements.hpp"
#include "Enumerable-Lazy-impl.hpp"

namespace Quorvale {

template <class T> template <class TOut, class F> TOut Enumerable<T>::aggregate(TOut initial, F aggregate_func)
{
    TOut accumulator = std::move(initial);
    // Over stored elements the callable is called in a plain loop; otherwise straight to
    // iterate_if, as iterate would wrap the handler in one more delegate call per element.
    detail::iterate_elements(*this, [&](const T& element) {
        accumulator = aggregate_func(accumulator, element);
        return true;
    });
    return accumulator;
}

template <class T> std::optional<T> Enumerable<T>::max(const TransformDelegate<T, int32_t>& int_delegate)
{
    std::optional<T> result;
    int32_t best = 0;
    auto tracker = iterator();
    while (tracker->next()) {
        int32_t key = int_delegate(tracker->current());
        if (!result || key > best) {
            result = tracker->current();
            best = key;
        }
    }
    return result;
}

template <class T> std::optional<T> Enumerable<T>::min(const TransformDelegate<T, int32_t>& int_delegate)
{
    std::optional<T> result;
    int32_t best = 0;
    auto tracker = iterator();
    while (tracker->next()) {
        int32_t key = int_delegate(tracker->current());
        if (!result || key < best) {
            result = tracker->current();
            best = key;
        }
    }
    return result;
}

template <class T> bool Enumerable<T>::contains(const T& item, const EqualityDelegate<T>& equator)
{
    if (equator)
        return any([&](const T& element) { return equator(element, item); });
    Operators::Equality<T> equal;
    return any([&](const T& element) { return equal(element, item); });
}

template <class T>
bool Enumerable<T>::matches(const std::shared_ptr<Enumerable<T>>& other, const EqualityDelegate<T>& compare_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::matches", "other != NULL"))
        return false;
    return matches_by<T>(
        other, [](const T& element) { return element; }, compare_func);
}

template <class T> template <class TProp, class Selector, class Prop>
bool Enumerable<T>::matches_by(const std::shared_ptr<Enumerable<T>>& other, Selector property_selector,
                               const std::type_identity_t<EqualityDelegate<Prop>>& compare_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::matches_by", "other != NULL"))
        return false;
    EqualityDelegate<Prop> equal = compare_func ? compare_func : Operators::equality<Prop>();
    // Both sequences are read side by side; a position where only one of them still has
    // an element does not match.
    auto mine = get_tracker();
    auto theirs = other->get_tracker();
    while (true) {
        const bool has_mine = mine->has_next();
        const bool has_theirs = theirs->has_next();
        if (has_mine != has_theirs) {
            // The longer side's element is still read, as a walk to the longer end does.
            (has_mine ? mine : theirs)->get_next();
            return false;
        }
        if (!has_mine)
            return true;
        Prop a = property_selector(mine->get_next());
        Prop b = property_selector(theirs->get_next());
        if (!equal(a, b))
            return false;
    }
}

template <class T> bool Enumerable<T>::equals(const std::shared_ptr<Object>& other)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::equals", "other != NULL"))
        return false;
    if (other.get() == static_cast<Object*>(this))
        return true;
    auto sequence = std::dynamic_pointer_cast<Enumerable<T>>(other);
    if (!sequence)
        return false;
    return matches(sequence);
}

} // namespace Quorvale
