#pragma once
// The materialisers of the sequence type, which build the data structures.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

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
    StringifyDelegate<T> text = stringifier ? stringifier : Operators::stringify<T>();
    std::string result;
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
    if constexpr (detail::object_implements_v<T, Object>) {
        std::vector<std::shared_ptr<Object>> result;
        iterate([&](const T& element) { result.push_back(element); });
        return result;
    } else {
        throw SequenceError(SequenceError::Code::INVALID_TYPE,
                            "Can only make an object array of an Enumerable<T> where T is derrived from GLib.Object");
    }
}

} // namespace Quorvale
