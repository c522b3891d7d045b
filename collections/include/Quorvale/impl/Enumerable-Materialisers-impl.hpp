/*
 * Each materialiser reads the sequence eagerly and copies its elements into a new container: a
 * std::vector, a Series, a Vector, a string, an object array, a Dictionary or a HashSet. Most fill
 * the container through iterate with a capturing lambda; to_vector and to_hash_set instead hand
 * the whole sequence to the container's add_all or union_with.
 */
#pragma once
// The materialisers of the sequence type, which build the data structures.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../DataStructures/Dictionary.hpp"
#include "../DataStructures/HashSet.hpp"
#include "../DataStructures/Series.hpp"
#include "../DataStructures/Vector.hpp"
#include "../Enumerable.hpp"
#include "../Errors.hpp"
#include "../Operators/Stringify.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale {

template <class T> std::vector<T> Enumerable<T>::to_array()
{
    std::vector<T> result;
    // When peek_count gives a count, the vector is reserved to that size so it does not regrow;
    // otherwise it grows as elements arrive.
    if (auto known = peek_count())
        result.reserve(*known);
    iterate([&](const T& element) { result.push_back(element); });
    return result;
}

template <class T> std::shared_ptr<DataStructures::Series<T>> Enumerable<T>::to_series()
{
    auto series = std::make_shared<DataStructures::Series<T>>();
    iterate([&](const T& element) { series->add(element); });
    return series;
}

template <class T> std::shared_ptr<DataStructures::Vector<T>> Enumerable<T>::to_vector()
{
    auto vector = std::make_shared<DataStructures::Vector<T>>();
    vector->add_all(shared_from(this));
    return vector;
}

template <class T>
std::string Enumerable<T>::to_string(const StringifyDelegate<T>& stringifier, const std::string& seperator)
{
    // Without a stringifier, the type's default from Operators::stringify is used.
    StringifyDelegate<T> text = stringifier ? stringifier : Operators::stringify<T>();
    std::string result;
    // The separator goes before every element but the first, so 1, 2, 3 with ", " gives "1, 2, 3",
    // and an empty sequence gives an empty string.
    bool first_element = true;
    iterate([&](const T& element) {
        if (!first_element)
            result += seperator;
        result += text(element);
        first_element = false;
    });
    return result;
}

template <class T> std::vector<std::shared_ptr<Object>> Enumerable<T>::to_object_array()
{
    // Decided at compile time: only element types implementing Object build the array; for any
    // other T the call still compiles but throws SequenceError with INVALID_TYPE when run.
    if constexpr (detail::object_implements_v<T, Object>) {
        std::vector<std::shared_ptr<Object>> result;
        iterate([&](const T& element) { result.push_back(element); });
        return result;
    } else {
        throw SequenceError(SequenceError::Code::INVALID_TYPE,
                            "Can only make an object array of an Enumerable<T> where T is derrived from GLib.Object");
    }
}

template <class T>
template <class TKey>
std::shared_ptr<DataStructures::Dictionary<TKey, T>>
Enumerable<T>::to_dictionary(const TransformDelegate<T, TKey>& key_selecter, const HashDelegate<TKey>& key_hash_func,
                             const EqualityDelegate<TKey>& key_equal_func)
{
    // The hash and equality delegates go straight to the Dictionary, and each element is added
    // under the key its selector gives; a repeated key is handled by Dictionary::add.
    auto dictionary = std::make_shared<DataStructures::Dictionary<TKey, T>>(key_hash_func, key_equal_func);
    iterate([&](const T& element) { dictionary->add(key_selecter(element), element); });
    return dictionary;
}

template <class T>
template <class TKey, class TValue>
std::shared_ptr<DataStructures::Dictionary<TKey, TValue>>
Enumerable<T>::select_to_dictionary(const TransformDelegate<T, TKey>& key_selecter,
                                    const TransformDelegate<T, TValue>& value_selecter,
                                    const HashDelegate<TKey>& key_hash_func, const EqualityDelegate<TKey>& key_equal_func)
{
    auto dictionary = std::make_shared<DataStructures::Dictionary<TKey, TValue>>(key_hash_func, key_equal_func);
    // Key and value both come from the same element; C++ leaves the order of the two selector
    // calls unspecified.
    iterate([&](const T& element) { dictionary->add(key_selecter(element), value_selecter(element)); });
    return dictionary;
}

template <class T>
std::shared_ptr<DataStructures::HashSet<T>> Enumerable<T>::to_hash_set(const HashDelegate<T>& hash_func,
                                                                       const EqualityDelegate<T>& equal_func)
{
    auto set = std::make_shared<DataStructures::HashSet<T>>(hash_func, equal_func);
    set->union_with(shared_from(this));
    return set;
}

} // namespace Quorvale
