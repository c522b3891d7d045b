#pragma once
// The free functions that turn plain values into sequences: ranges, nothing, directory
// entries, generator callbacks and deferred sources.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Enumerable.hpp"
#include "Generators/Deferred.hpp"
#include "Generators/Empty.hpp"
#include "Generators/Function.hpp"
#include "Generators/GeneratorResult.hpp"

namespace Quorvale {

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

} // namespace Quorvale
