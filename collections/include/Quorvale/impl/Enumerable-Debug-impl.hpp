#pragma once
// The debugging operations and the partition of the sequence type. They act on the
// receiver itself, not on operator_input(): a forwarding sequence shows its own class
// and description above its inner sequence's.

#include <memory>
#include <utility>

#include "../DebugPrinter.hpp"
#include "../Enumerable.hpp"
#include "../Partition.hpp"
#include "../TraceEnumerable.hpp"

namespace Quorvale {

template <class T>
void Enumerable<T>::debug_dump(const std::string& additional_message, const StringifyDelegate<T>& stringifier,
                               const DebugOutputDelegate& output_func, bool formatting)
{
    DebugPrinter::print_enumerable_dump<T>(shared_from(this), stringifier, additional_message, output_func,
                                           formatting);
}

template <class T>
std::shared_ptr<Enumerable<T>> Enumerable<T>::debug_type(const std::string& additional_message,
                                                         const DebugOutputDelegate& output_func, bool formatting)
{
    DebugPrinter::print_enumerable_information(get_info(), additional_message, output_func, formatting);
    return shared_from(this);
}

template <class T>
std::shared_ptr<TraceEnumerable<T>> Enumerable<T>::debug_trace(const std::string& additional_message,
                                                               StringifyDelegate<T> stringifier,
                                                               DebugOutputDelegate output_func, bool formatting)
{
    return TraceEnumerable<T>::create(shared_from(this), get_info(), std::move(stringifier), additional_message,
                                      std::move(output_func), formatting);
}

template <class T> std::shared_ptr<Partition<T>> Enumerable<T>::partition(const PredicateDelegate<T>& test)
{
    return std::make_shared<Partition<T>>(*this, test);
}

} // namespace Quorvale
