#pragma once
// Human-readable diagnostics of sequences: a dump (the description tree, then every
// element, numbered), a type report (the tree alone), and the registration notice, lines
// and messages of a trace (TraceEnumerable).
//
// Every function writes whole pieces, each ending in a line break, to `output_func`, or
// to standard error without one. The pieces are coloured with ANSI escape sequences;
// with `formatting` false those sequences are removed, so the output is plain text.
// A tree line reads, uncoloured:
//     IN_MEMORY Enumerable QuorvaleDataStructuresVector with 3 gint elements conforms to Lot, AddressableCollection.

#include <cstdint>
#include <memory>
#include <string>

#include "Delegates.hpp"
#include "EnumerableInfo.hpp"
#include "Forward.hpp"
#include "Log.hpp"
#include "Object.hpp"
#include "Operators/Stringify.hpp"
#include "detail/DebugOutput.hpp"

namespace Quorvale {

class DebugPrinter : public Object {
public:
    QUORVALE_TYPE("QuorvaleDebugPrinter", Object)

    // An instance serves nothing: every operation belongs to the class.
    DebugPrinter() = default;

    // The header with `additional_message`, the description tree of `enumerable`, then
    // each element of one traversal with its index and its text (`stringifier`, or the
    // element type's default text form).
    template <class T>
    static void print_enumerable_dump(const std::shared_ptr<Enumerable<T>>& enumerable,
                                      const StringifyDelegate<T>& stringifier, const std::string& additional_message,
                                      const DebugOutputDelegate& output_func = nullptr, bool formatting = true);

    // The header with `additional_message`, then the description tree of `info`.
    static void print_enumerable_information(const std::shared_ptr<EnumerableInfo>& info,
                                             const std::string& additional_message,
                                             const DebugOutputDelegate& output_func = nullptr, bool formatting = true);

    // The notice that a trace of the sequence `info` describes was set up.
    static void print_trace_registration(const std::shared_ptr<EnumerableInfo>& info,
                                         const std::string& additional_message,
                                         const DebugOutputDelegate& output_func = nullptr, bool formatting = true);

    // One trace line: "[TRACE] <additional_message> <count>:\t<message>".
    static void print_trace(uint32_t count, const std::string& message, const std::string& additional_message,
                            const DebugOutputDelegate& output_func = nullptr, bool formatting = true);

    // One trace message: "[TRACE] <additional_message>: <message>".
    static void print_trace_debug_message(const std::string& message, const std::string& additional_message,
                                          const DebugOutputDelegate& output_func = nullptr, bool formatting = true);

private:
    static void print_dump_header(const detail::DebugOutput& output, const std::shared_ptr<EnumerableInfo>& info,
                                  const std::string& additional_message);
    static void print_dump_element(const detail::DebugOutput& output, uint64_t index, const std::string& text);
    static void print_dump_end(const detail::DebugOutput& output);
};

template <class T>
void DebugPrinter::print_enumerable_dump(const std::shared_ptr<Enumerable<T>>& enumerable,
                                         const StringifyDelegate<T>& stringifier,
                                         const std::string& additional_message,
                                         const DebugOutputDelegate& output_func, bool formatting)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::DebugPrinter::print_enumerable_dump", "enumerable != NULL"))
        return;
    detail::DebugOutput output(output_func, formatting);
    print_dump_header(output, enumerable->get_info(), additional_message);
    uint64_t index = 0;
    enumerable->iterate([&](const T& element) {
        print_dump_element(output, index++, stringifier ? stringifier(element) : Operators::Stringify<T>{}(element));
    });
    print_dump_end(output);
}

} // namespace Quorvale
