#pragma once
// The callable types that operations take. A delegate's target is what the callable
// captures; elements are lent to delegates for the duration of the call.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Forward.hpp"

namespace Quorvale {

template <class T> using PredicateDelegate = std::function<bool(const T&)>;
template <class T> using ItemDelegate = std::function<void(const T&)>;
// Gives the new value through `out` and whether the item is kept.
template <class T, class TOut> using FilterTransformDelegate = std::function<bool(const T&, TOut& out)>;
template <class T, class TOut> using TransformDelegate = std::function<TOut(const T&)>;
// May throw an Error: the failure of one fallible step.
template <class T, class TOut> using AttemptTransformDelegate = std::function<TOut(const T&)>;
template <class T> using AttemptPredicate = std::function<bool(const T&)>;
template <class TOut> using AttemptDelegate = std::function<TOut()>;
template <class T> using CompareDelegate = std::function<int(const T&, const T&)>;
template <class TAggregate, class T>
using AggregateDelegate = std::function<TAggregate(const TAggregate&, const T&)>;
template <class T> using EqualityDelegate = std::function<bool(const T&, const T&)>;
// Turns one position of two zipped sequences into an output value; a side that has
// ended is not set in the pair.
template <class TFirst, class TSecond, class TOut>
using ZipperTransformDelegate = std::function<TOut(const std::shared_ptr<Pair<TFirst, TSecond>>&)>;
template <class T> using HashDelegate = std::function<uint32_t(const T&)>;
template <class T> using StringifyDelegate = std::function<std::string(const T&)>;
using DebugOutputDelegate = std::function<void(const std::string&)>;
using NonErrorDelegate = std::function<void()>;

} // namespace Quorvale
