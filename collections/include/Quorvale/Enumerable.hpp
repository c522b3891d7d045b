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
#include <string>
#include <vector>

#include "Delegates.hpp"
#include "Operators/Equality.hpp"
#include "Equatable.hpp"
#include "Errors.hpp"
#include "Forward.hpp"
#include "Object.hpp"
#include "Tracker.hpp"
#include "Type.hpp"
#include "detail/ElementDefaults.hpp"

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
    // element type whose elements equal these one by one (default equality).
    bool equals(const std::shared_ptr<Object>& other) override;

    // Lazy operations: each gives a new operator that reads nothing until traversed.

    // Folding and matching.

    // Element access and materialisers. Each reads the sequence at once, only as far as it
    // needs; the "or default" forms give T{} where there is no element.

    // The first element (that `predicate` accepts); SequenceError NO_ELEMENTS when none.
    virtual T first(const PredicateDelegate<T>& predicate = nullptr);
    virtual T first_or_default(const PredicateDelegate<T>& predicate = nullptr);
    // The last element (that `predicate` accepts); SequenceError NO_ELEMENTS when none.
    virtual T last(const PredicateDelegate<T>& predicate = nullptr);
    virtual T last_or_default(const PredicateDelegate<T>& predicate = nullptr);
    // The only element (that `predicate` accepts); SequenceError NO_ELEMENTS or
    // MULTIPLE_ELEMENTS otherwise. Stops at the second match.
    virtual T single(const PredicateDelegate<T>& predicate = nullptr);
    // As single, but T{} when there is none; more than one still fails.
    virtual T single_or_default(const PredicateDelegate<T>& predicate = nullptr);
    // The element at zero-based `index`; SequenceError TOO_FEW_ELEMENTS when the sequence
    // is shorter. Reads index + 1 elements.
    virtual T element_at(uint32_t index);
    virtual T element_at_or_default(uint32_t index);

    // Copies of every element, in order.
    virtual std::vector<T> to_array();
    virtual std::shared_ptr<DataStructures::Series<T>> to_series();
    virtual std::shared_ptr<DataStructures::Vector<T>> to_vector();
    // The elements' texts (the default text form without `stringifier`) joined by `seperator`.
    virtual std::string to_string(const StringifyDelegate<T>& stringifier, const std::string& seperator);
    // The elements as objects; SequenceError INVALID_TYPE unless T is an object type.
    virtual std::vector<std::shared_ptr<Object>> to_object_array();
    // A dictionary from each element's key to the element; of equal keys the first stays.
    // Without hash or equality the key type's defaults apply.
    template <class TKey>
    std::shared_ptr<DataStructures::Dictionary<TKey, T>> to_dictionary(const TransformDelegate<T, TKey>& key_selecter,
                                                                       const HashDelegate<TKey>& key_hash_func = nullptr,
                                                                       const EqualityDelegate<TKey>& key_equal_func = nullptr);
    // As to_dictionary, storing a selected value instead of the element.
    template <class TKey, class TValue>
    std::shared_ptr<DataStructures::Dictionary<TKey, TValue>>
    select_to_dictionary(const TransformDelegate<T, TKey>& key_selecter, const TransformDelegate<T, TValue>& value_selecter,
                         const HashDelegate<TKey>& key_hash_func = nullptr,
                         const EqualityDelegate<TKey>& key_equal_func = nullptr);
    // A hash set of the elements, with the element type's defaults where no function is given.
    virtual std::shared_ptr<DataStructures::HashSet<T>> to_hash_set(const HashDelegate<T>& hash_func = nullptr,
                                                                    const EqualityDelegate<T>& equal_func = nullptr);


    // Grouping, histograms and element conversions.

    // Typed views, sealing and caching.

    // The sequence that operators built on this one read: the sequence itself, or for a
    // forwarding sequence its inner sequence at the time of the call.
    virtual std::shared_ptr<Enumerable<T>> operator_input();
    // A view of the requested type over this sequence: the sequence itself when it is one
    // already, else a new view of the type registered for (or being) V. Throws
    // PromotionError when V cannot be created or cannot present these elements.
    template <class V> std::shared_ptr<V> promote_to();
    // As promote_to; a failure ends the process.
    template <class V> std::shared_ptr<V> assert_promotion();
    // A forwarding view that hides this sequence's class.
    virtual std::shared_ptr<Enumerable<T>> seal();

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

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::operator_input() { return shared_from(this); }

template <class T> bool Enumerable<T>::equals(const std::shared_ptr<Object>& other)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::equals", "other != NULL"))
        return false;
    if (other.get() == static_cast<Object*>(this))
        return true;
    auto* sequence = dynamic_cast<Enumerable<T>*>(other.get());
    if (!sequence)
        return false;
    Operators::Equality<T> equal;
    auto mine = get_tracker();
    auto theirs = sequence->get_tracker();
    while (mine->has_next()) {
        if (!theirs->has_next() || !equal(mine->get_next(), theirs->get_next()))
            return false;
    }
    return !theirs->has_next();
}

template <class T> T Enumerable<T>::first(const PredicateDelegate<T>& predicate)
{
    auto tracker = get_tracker();
    while (tracker->has_next()) {
        T element = tracker->get_next();
        if (!predicate || predicate(element))
            return element;
    }
    throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
}

template <class T> T Enumerable<T>::first_or_default(const PredicateDelegate<T>& predicate)
{
    auto tracker = get_tracker();
    while (tracker->has_next()) {
        T element = tracker->get_next();
        if (!predicate || predicate(element))
            return element;
    }
    return detail::default_element<T>();
}

template <class T> T Enumerable<T>::last(const PredicateDelegate<T>& predicate)
{
    std::optional<T> found;
    iterate([&](const T& element) {
        if (!predicate || predicate(element))
            found = element;
    });
    if (!found)
        throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
    return std::move(*found);
}

template <class T> T Enumerable<T>::last_or_default(const PredicateDelegate<T>& predicate)
{
    std::optional<T> found;
    iterate([&](const T& element) {
        if (!predicate || predicate(element))
            found = element;
    });
    return found ? std::move(*found) : detail::default_element<T>();
}

namespace detail {

// The only element of `tracker` that `predicate` accepts: nothing when there is none,
// SequenceError MULTIPLE_ELEMENTS when a second one follows.
template <class T> std::optional<T> single_match(Tracker<T>& tracker, const PredicateDelegate<T>& predicate)
{
    std::optional<T> found;
    while (tracker.has_next()) {
        T element = tracker.get_next();
        if (predicate && !predicate(element))
            continue;
        // Without a predicate a second element is only looked at, never read.
        if (found || (!predicate && tracker.has_next()))
            throw SequenceError(SequenceError::Code::MULTIPLE_ELEMENTS, "The sequence contains more than one element");
        found = std::move(element);
    }
    return found;
}

} // namespace detail

template <class T> T Enumerable<T>::single(const PredicateDelegate<T>& predicate)
{
    auto found = detail::single_match(*get_tracker(), predicate);
    if (!found)
        throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
    return std::move(*found);
}

template <class T> T Enumerable<T>::single_or_default(const PredicateDelegate<T>& predicate)
{
    auto found = detail::single_match(*get_tracker(), predicate);
    return found ? std::move(*found) : detail::default_element<T>();
}

template <class T> T Enumerable<T>::element_at(uint32_t index)
{
    auto tracker = get_tracker();
    for (uint64_t position = 0; position < index; ++position) {
        if (!tracker->has_next())
            break;
        tracker->get_next();
    }
    if (!tracker->has_next())
        throw SequenceError(SequenceError::Code::TOO_FEW_ELEMENTS,
                            "The sequence contains less than " + std::to_string(uint64_t{index} + 1) + " element(s)");
    return tracker->get_next();
}

template <class T> T Enumerable<T>::element_at_or_default(uint32_t index)
{
    auto tracker = get_tracker();
    for (uint64_t position = 0; position < index; ++position) {
        if (!tracker->has_next())
            return detail::default_element<T>();
        tracker->get_next();
    }
    return tracker->has_next() ? tracker->get_next() : detail::default_element<T>();
}


} // namespace Quorvale

// Operations that build later classes: included here, once the class is complete, so that
// every translation unit that instantiates a sequence sees all of its virtual members.
#include "impl/Enumerable-impl.hpp"
