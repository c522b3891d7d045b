#pragma once
// The free functions that turn plain values into sequences: one element, ranges, nothing,
// directory entries, generator callbacks, argument lists, deferred sources and arrays.

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "DataStructures/Buffer.hpp"
#include "DataStructures/ImmutableBuffer.hpp"
#include "Enumerable.hpp"
#include "Generators/Deferred.hpp"
#include "Generators/Empty.hpp"
#include "Generators/Function.hpp"
#include "Generators/GeneratorResult.hpp"
#include "Interfaces/Lot.hpp"
#include "Interfaces/ReadOnlyAddressable.hpp"
#include "Log.hpp"
#include "Wrappers/Array.hpp"
#include "Wrappers/GenericArray.hpp"

namespace Quorvale {

// A sequence of exactly one copy of `item`: a sealed view of a buffer of length 1, so the
// caller can neither reach the buffer nor write to it.
template <class T> std::shared_ptr<Enumerable<T>> iterate_single(const T& item)
{
    return std::make_shared<DataStructures::Buffer<T>>(std::vector<T>{item})->seal();
}

// The integers from `from` towards `to` (not included) in steps of `increment`.
std::shared_ptr<Enumerable<int>> iterate_range(int32_t from, int32_t to, int32_t increment);

// The sequence of no elements of T.
template <class T> std::shared_ptr<Enumerable<T>> iterate_nothing()
{
    return std::make_shared<Generators::Empty<T>>();
}

// The entry names of the directory at `path`, read through GLib's directory reader with
// `flags`. Failing to open it throws GLib's error unchanged (its domain, code and message).
std::shared_ptr<Enumerable<std::string>> iterate_directory(const std::string& path, uint32_t flags = 0);

// The values that `function` produces, one shared stream for every traversal.
template <class T> std::shared_ptr<Enumerable<T>> iterate_on(GeneratorDelegate<T> function)
{
    return std::make_shared<Generators::Function<T>>(std::move(function));
}

// A sequence whose source `function` builds anew for every traversal.
template <class T> std::shared_ptr<Enumerable<T>> iterate_deferred(DeferredDelegate<T> function)
{
    return std::make_shared<Generators::Deferred<T>>(std::move(function));
}

// A read-only positional snapshot of `initial` and then `items`. Every argument is an item:
// a zero or an empty object among them does not end the list.
template <class T, class... Rest>
    requires(std::convertible_to<const Rest&, T> && ...)
std::shared_ptr<ReadOnlyAddressable<T>> wrap_va_list(const T& initial, const Rest&... items)
{
    return std::make_shared<DataStructures::ImmutableBuffer<T>>(std::vector<T>{initial, T(items)...});
}

// A sequence of `item1` and then `items`, as wrap_va_list gives them.
template <class T, class... Rest>
    requires(std::convertible_to<const Rest&, T> && ...)
std::shared_ptr<Enumerable<T>> iterate_these(const T& item1, const Rest&... items)
{
    return wrap_va_list<T>(item1, items...);
}

// A read-only wrapper over a private copy of `input`: later changes to `input` do not
// reach it.
template <class T> std::shared_ptr<ReadOnlyAddressable<T>> wrap_array(std::span<const T> input)
{
    return std::make_shared<Wrappers::Array<T>>(std::vector<T>(input.begin(), input.end()));
}

template <class T> std::shared_ptr<ReadOnlyAddressable<T>> wrap_array(const std::vector<T>& input)
{
    return wrap_array(std::span<const T>(input));
}

// A live view of the shared `input`, which the wrapper does not copy; null without one.
template <class T> std::shared_ptr<Lot<T>> wrap_generic_array(std::shared_ptr<std::vector<T>> input)
{
    if (!detail::require(input != nullptr, "Quorvale::wrap_generic_array", "input != NULL"))
        return nullptr;
    return std::make_shared<Wrappers::GenericArray<T>>(std::move(input));
}

// A new byte buffer holding a copy of `input`.
std::shared_ptr<ReadOnlyAddressableBytes> wrap_byte_array(std::span<const uint8_t> input);

// A new byte buffer of the bytes that GLib's Base64 decoder makes of `input`.
std::shared_ptr<ReadOnlyAddressableBytes> wrap_base64_string(const std::string& input);

} // namespace Quorvale
