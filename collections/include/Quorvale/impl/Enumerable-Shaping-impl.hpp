/*
 * Each method wraps operator_input() in one Modifiers operator and returns it, except fork_many,
 * which puts the result of fork under MergeQuery. The set-like operations come in pairs: the _by
 * form converts its selector into a TransformDelegate for the key, while the plain form passes
 * element_as_key so each element is its own key. Both forms pass their hash and equality
 * delegates, or for distinct only the equality, on unchanged. Each method taking a second sequence
 * checks it with detail::require and returns nullptr when it is null.
 */
#pragma once
// Chunks, windows, repetition, forks, interleaving and the set operations of the
// sequence type, defined once the operator classes are complete. Selectors are turned
// into delegates at the call, so each operator is compiled once per element and key type
// rather than once per callable.

#include <memory>
#include <type_traits>
#include <utility>

#include "../Enumerable.hpp"
#include "../Log.hpp"
#include "../Modifiers/Chunk.hpp"
#include "../Modifiers/Cycle.hpp"
#include "../Modifiers/Difference.hpp"
#include "../Modifiers/Fork.hpp"
#include "../Modifiers/Interleave.hpp"
#include "../Modifiers/Intersect.hpp"
#include "../Modifiers/MergeQuery.hpp"
#include "../Modifiers/SymmetricDifference.hpp"
#include "../Modifiers/Union.hpp"
#include "../Modifiers/Unique.hpp"
#include "../Modifiers/Window.hpp"

namespace Quorvale {

namespace detail {

// The key of the set operations without _by: the element itself.
template <class T> TransformDelegate<T, T> element_as_key()
{
    // Returns each element by value as its own key, which lets Unique, Union, Intersect,
    // Difference and SymmetricDifference be instantiated with Key equal to T.
    return [](const T& item) { return item; };
}

} // namespace detail

template <class T> std::shared_ptr<Enumerable<std::shared_ptr<Enumerable<T>>>> Enumerable<T>::chunk(uint32_t chunk_size)
{
    // Each chunk comes out as a sequence of its own, and chunk_size is passed to Chunk exactly as
    // given, with no check here.
    return Modifiers::Chunk<T>::create(operator_input(), chunk_size);
}

template <class T>
std::shared_ptr<Enumerable<std::shared_ptr<Enumerable<T>>>> Enumerable<T>::window(uint32_t window_size)
{
    // As with chunk, each window is a nested sequence, and window_size goes to Window unchecked.
    return Modifiers::Window<T>::create(operator_input(), window_size);
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::cycle(uint32_t cycles)
{
    return Modifiers::Cycle<T>::create(operator_input(), cycles);
}

template <class T> template <class TOut, class F1, class F2>
std::shared_ptr<Enumerable<detail::result_or_t<TOut, F1, T>>> Enumerable<T>::fork(F1 fork1, F2 fork2)
{
    using Out = detail::result_or_t<TOut, F1, T>;
    // Out is decided from TOut and fork1 alone; fork2 is wrapped in the same TransformDelegate
    // type, so it is tied to Out too.
    return Modifiers::Fork<T, Out>::create(operator_input(), TransformDelegate<T, Out>(std::move(fork1)),
                                           TransformDelegate<T, Out>(std::move(fork2)));
}

template <class T> template <class TOut, class F1, class F2>
std::shared_ptr<Enumerable<detail::many_result_or_t<TOut, F1, T>>> Enumerable<T>::fork_many(F1 fork1, F2 fork2)
{
    using Out = detail::many_result_or_t<TOut, F1, T>;
    // Each fork maps an element to a sequence of Out, and MergeQuery takes the sequence of those
    // inner sequences that fork builds; a null from fork is not checked here.
    return Modifiers::MergeQuery<Out>::create(
        fork<std::shared_ptr<Enumerable<Out>>>(std::move(fork1), std::move(fork2)));
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::interleave(std::shared_ptr<Enumerable<T>> other)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::interleave", "other != NULL"))
        return nullptr;
    return Modifiers::Interleave<T>::create(operator_input(), std::move(other));
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::distinct(EqualityDelegate<T> comparison)
{
    // With Key equal to T the whole element is compared, and comparison is passed on as given,
    // empty or not.
    return Modifiers::Unique<T, T>::create(operator_input(), detail::element_as_key<T>(), std::move(comparison));
}

template <class T> template <class TProp, class Selector, class Prop> std::shared_ptr<Enumerable<T>>
Enumerable<T>::distinct_by(Selector property_selector, std::type_identity_t<EqualityDelegate<Prop>> property_equality)
{
    // Only the selected property is compared; which of several elements sharing a property
    // survives is decided inside Unique.
    return Modifiers::Unique<T, Prop>::create(
        operator_input(), TransformDelegate<T, Prop>(std::move(property_selector)), std::move(property_equality));
}

template <class T> template <class TKey, class Selector, class Key>
std::shared_ptr<Enumerable<T>> Enumerable<T>::combine_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                                         std::type_identity_t<HashDelegate<Key>> hash_func,
                                                         std::type_identity_t<EqualityDelegate<Key>> equal_func)
{
    // other is checked before anything is built; the key selector, hash and equality then go to
    // Union, which works on keys rather than whole elements.
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::combine_by", "other != NULL"))
        return nullptr;
    return Modifiers::Union<T, Key>::create(operator_input(), std::move(other),
                                            TransformDelegate<T, Key>(std::move(key_selector)), std::move(hash_func),
                                            std::move(equal_func));
}

template <class T> std::shared_ptr<Enumerable<T>>
Enumerable<T>::combine(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func, EqualityDelegate<T> equal_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::combine", "other != NULL"))
        return nullptr;
    return Modifiers::Union<T, T>::create(operator_input(), std::move(other), detail::element_as_key<T>(),
                                          std::move(hash_func), std::move(equal_func));
}

template <class T> template <class TKey, class Selector, class Key>
std::shared_ptr<Enumerable<T>> Enumerable<T>::common_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                                        std::type_identity_t<HashDelegate<Key>> hash_func,
                                                        std::type_identity_t<EqualityDelegate<Key>> equal_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::common_by", "other != NULL"))
        return nullptr;
    // Intersect takes the same arguments as Union, so combine, common, exclude and non_common
    // differ only in the operator class they create.
    return Modifiers::Intersect<T, Key>::create(operator_input(), std::move(other),
                                                TransformDelegate<T, Key>(std::move(key_selector)),
                                                std::move(hash_func), std::move(equal_func));
}

template <class T> std::shared_ptr<Enumerable<T>>
Enumerable<T>::common(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func, EqualityDelegate<T> equal_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::common", "other != NULL"))
        return nullptr;
    return Modifiers::Intersect<T, T>::create(operator_input(), std::move(other), detail::element_as_key<T>(),
                                              std::move(hash_func), std::move(equal_func));
}

template <class T> template <class TKey, class Selector, class Key>
std::shared_ptr<Enumerable<T>> Enumerable<T>::exclude_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                                         std::type_identity_t<HashDelegate<Key>> hash_func,
                                                         std::type_identity_t<EqualityDelegate<Key>> equal_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::exclude_by", "other != NULL"))
        return nullptr;
    // This sequence is the first input of Difference and other the second; swapping the arguments
    // swaps those roles.
    return Modifiers::Difference<T, Key>::create(operator_input(), std::move(other),
                                                 TransformDelegate<T, Key>(std::move(key_selector)),
                                                 std::move(hash_func), std::move(equal_func));
}

template <class T> std::shared_ptr<Enumerable<T>>
Enumerable<T>::exclude(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func, EqualityDelegate<T> equal_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::exclude", "other != NULL"))
        return nullptr;
    return Modifiers::Difference<T, T>::create(operator_input(), std::move(other), detail::element_as_key<T>(),
                                               std::move(hash_func), std::move(equal_func));
}

template <class T> template <class TKey, class Selector, class Key>
std::shared_ptr<Enumerable<T>> Enumerable<T>::non_common_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                                            std::type_identity_t<HashDelegate<Key>> hash_func,
                                                            std::type_identity_t<EqualityDelegate<Key>> equal_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::non_common_by", "other != NULL"))
        return nullptr;
    // The same argument order as the other set operations: this sequence first, then other, then
    // selector, hash and equality.
    return Modifiers::SymmetricDifference<T, Key>::create(operator_input(), std::move(other),
                                                          TransformDelegate<T, Key>(std::move(key_selector)),
                                                          std::move(hash_func), std::move(equal_func));
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::non_common(std::shared_ptr<Enumerable<T>> other,
                                                                            HashDelegate<T> hash_func,
                                                                            EqualityDelegate<T> equal_func)
{
    if (!detail::require(other != nullptr, "Quorvale::Enumerable::non_common", "other != NULL"))
        return nullptr;
    return Modifiers::SymmetricDifference<T, T>::create(operator_input(), std::move(other), detail::element_as_key<T>(),
                                                        std::move(hash_func), std::move(equal_func));
}

} // namespace Quorvale
