#pragma once
// Grouping and histograms of the sequence type, defined once the classes they build are
// complete.

#include <memory>
#include <utility>

#include "../DataStructures/Series.hpp"
#include "../Enumerable.hpp"
#include "../Log.hpp"
#include "../Generators/Deferred.hpp"
#include "../Grouping.hpp"
#include "../KeyCountPair.hpp"
#include "../Modifiers/GroupSequential.hpp"
#include "../Operators/Equality.hpp"
#include "Enumerable-Lazy-impl.hpp"
#include "Enumerable-Shaping-impl.hpp"
#include "Enumerable-Views-impl.hpp"

namespace Quorvale {

namespace detail {

// What a grouping or histogram keeps for all its traversals. `given_equality` is the
// caller's, if any: without one the distinct keys are found through the key type's
// default hash.
template <class T, class TKey> struct KeySplit {
    std::shared_ptr<Enumerable<T>> source;
    TransformDelegate<T, TKey> key_selector;
    EqualityDelegate<TKey> given_equality;
    EqualityDelegate<TKey> key_equality;
};

// A sequence of make_result(key, elements of that key), one per distinct key of `source`
// in the order in which the keys first occur. Every traversal builds its own chain: the
// source read once through a cache, the keys of its elements, the distinct ones
// (compared earlier key first), and for each a filter of the cached elements.
template <class TOut, class T, class TKey, class F>
std::shared_ptr<Enumerable<TOut>> split_by_key(std::shared_ptr<Enumerable<T>> source,
                                               TransformDelegate<T, TKey> key_selector,
                                               EqualityDelegate<TKey> key_equality, F make_result)
{
    auto equality = key_equality ? key_equality : Operators::equality<TKey>();
    auto split = std::make_shared<KeySplit<T, TKey>>(
        KeySplit<T, TKey>{std::move(source), std::move(key_selector), std::move(key_equality), std::move(equality)});
    return std::make_shared<Generators::Deferred<TOut>>([split, make_result]() -> std::shared_ptr<Enumerable<TOut>> {
        auto items = split->source->cache();
        auto keys = items->template select<TKey>([split](const T& item) { return split->key_selector(item); });
        auto distinct_keys = keys->distinct(split->given_equality);
        return distinct_keys->template select<TOut>([split, items, make_result](const TKey& key) {
            auto members = items->where(
                [split, key](const T& item) { return split->key_equality(key, split->key_selector(item)); });
            return make_result(key, std::move(members));
        });
    });
}

} // namespace detail

template <class T> template <class TKey, class Selector, class Key>
std::shared_ptr<Enumerable<std::shared_ptr<Grouping<Key, T>>>>
Enumerable<T>::group_by(Selector key_selector, std::type_identity_t<EqualityDelegate<Key>> key_equality)
{
    using Group = std::shared_ptr<Grouping<Key, T>>;
    auto source = operator_input();
    if (!detail::require(source != nullptr, "Quorvale::Enumerable::group_by", "self != NULL"))
        return nullptr;
    return detail::split_by_key<Group, T, Key>(
        std::move(source), TransformDelegate<T, Key>(std::move(key_selector)), std::move(key_equality),
        [](const Key& key, std::shared_ptr<Enumerable<T>> members) {
            return std::make_shared<Grouping<Key, T>>(key, std::move(members));
        });
}

template <class T> template <class TKey, class Selector, class Key>
std::shared_ptr<Enumerable<std::shared_ptr<KeyCountPair<Key>>>>
Enumerable<T>::histogram_by(Selector key_selector, std::type_identity_t<EqualityDelegate<Key>> key_equality)
{
    using Counted = std::shared_ptr<KeyCountPair<Key>>;
    auto source = operator_input();
    if (!detail::require(source != nullptr, "Quorvale::Enumerable::histogram_by", "self != NULL"))
        return nullptr;
    return detail::split_by_key<Counted, T, Key>(
        std::move(source), TransformDelegate<T, Key>(std::move(key_selector)), std::move(key_equality),
        [](const Key& key, const std::shared_ptr<Enumerable<T>>& members) {
            return std::make_shared<KeyCountPair<Key>>(key, members->count());
        });
}

template <class T>
std::shared_ptr<Enumerable<std::shared_ptr<KeyCountPair<T>>>> Enumerable<T>::histogram(EqualityDelegate<T> key_equality)
{
    return histogram_by<T>([](const T& item) { return item; }, std::move(key_equality));
}

template <class T> template <class TKey, class Selector, class Key>
std::shared_ptr<Enumerable<std::shared_ptr<Grouping<Key, T>>>>
Enumerable<T>::group_adjacent_by(Selector key_selector, std::type_identity_t<EqualityDelegate<Key>> key_equality)
{
    return Modifiers::GroupSequential<T, Key>::create(operator_input(), TransformDelegate<T, Key>(std::move(key_selector)),
                                                      std::move(key_equality));
}

} // namespace Quorvale
