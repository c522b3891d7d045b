/*
 * Renders EnumerableInfo descriptions as indented, ANSI-coloured text trees and prints trace and
 * dump lines. All text goes through detail::DebugOutput, which strips the colour sequences when
 * formatting is off and passes each piece to the given delegate or, without one, to standard error
 * through g_printerr. print_tree writes one line for a description and then recurses into each of
 * its sources, one level deeper each time. A dump is printed in three parts: the header, one line
 * per element, and the end line.
 */
#include "Quorvale/DebugPrinter.hpp"

#include <glib.h>

#include <array>
#include <string_view>
#include <vector>

#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

namespace {

constexpr std::string_view reset = "\x1b[0m";
constexpr std::string_view grey = "\x1b[90m";
constexpr std::string_view white = "\x1b[97m";
constexpr std::string_view green = "\x1b[92m";
constexpr std::string_view cyan = "\x1b[96m";
constexpr std::string_view yellow = "\x1b[93m";
constexpr std::string_view magenta = "\x1b[95m";
// without_colours recognises only the sequences in this table; a colour defined above but missing
// here would survive stripping.
constexpr std::array<std::string_view, 7> colours{reset, grey, white, green, cyan, yellow, magenta};

std::string coloured(std::string_view colour, std::string_view text)
{
    std::string piece;
    piece.reserve(colour.size() + text.size() + reset.size());
    piece.append(colour).append(text).append(reset);
    return piece;
}

// Removes every colour sequence, wherever it stands in the piece.
std::string without_colours(std::string_view piece)
{
    std::string plain;
    plain.reserve(piece.size());
    while (!piece.empty()) {
        // A lone escape character is kept and stripping goes on after it; for example
        // "a\x1b[92mb\x1b[0m" becomes "ab". When no escape remains, substr with npos takes the
        // rest of the piece.
        size_t escape = piece.find('\x1b');
        plain.append(piece.substr(0, escape));
        if (escape == std::string_view::npos)
            break;
        piece.remove_prefix(escape);
        // The default of 1 skips only the escape character, which is pushed back below.
        size_t skipped = 1;
        for (auto colour : colours)
            if (piece.starts_with(colour)) {
                skipped = colour.size();
                break;
            }
        // An escape character that begins no colour sequence stays.
        if (skipped == 1)
            plain.push_back('\x1b');
        piece.remove_prefix(skipped);
    }
    return plain;
}

// Interfaces of collections are templates whose instantiations share one name, so a
// class conforms to one when any of its declared bases, at any depth, bears that name.
bool conforms_to(const Type& type, std::string_view name)
{
    // The type's own name is checked before its bases, depth first, and the first match ends the
    // search.
    if (type.name() == name)
        return true;
    for (const Type* base : type.bases())
        if (conforms_to(*base, name))
            return true;
    return false;
}

std::vector<std::string> notable_interfaces(const Type& type)
{
    std::vector<std::string> names;
    // Names are checked with the "Quorvale" prefix, so "Lot" is tested as "QuorvaleLot", but the
    // listed name keeps no prefix.
    auto conforms = [&](std::string_view name) { return conforms_to(type, "Quorvale" + std::string(name)); };
    // Only the first conforming name of a group is listed, so a writable interface is shown in
    // place of its read-only counterpart.
    auto add_first = [&](std::initializer_list<std::string_view> choices) {
        for (auto name : choices)
            if (conforms(name)) {
                names.emplace_back(name);
                return;
            }
    };
    add_first({"Lot"});
    // AddressableCollection is listed as one name in place of both the collection group and the
    // addressable group.
    if (conforms("AddressableCollection")) {
        names.emplace_back("AddressableCollection");
    } else {
        add_first({"Collection", "ReadOnlyCollection"});
        add_first({"Addressable", "ReadOnlyAddressable"});
    }
    add_first({"Associative", "ReadOnlyAssociative"});
    add_first({"Set", "ReadOnlySet"});
    add_first({"Elements"});
    add_first({"Properties"});
    add_first({"Promotion"});
    return names;
}

void print_tree(const detail::DebugOutput& output, const EnumerableInfo& info, size_t depth)
{
    const auto& count = info.get_count();
    const std::string& element_type = info.get_element_type().name();
    // Indentation is two spaces per level, so a source at depth 2 is indented by 4 spaces.
    std::string line = coloured(grey, std::string(depth * 2, ' '));
    line += coloured(cyan, enumerable_category_to_string(info.get_category()));
    line += coloured(grey, " Enumerable ");
    line += coloured(green, info.get_enumerable_type().name());
    line += coloured(grey, " with ");
    // An unknown count prints no number and uses the plural; comparing the optional with 1u is
    // false when it is empty.
    if (count)
        line += coloured(yellow, std::to_string(*count) + " ");
    // A description whose element type has an empty name is shown as UNKNOWN.
    line += coloured(green, element_type.empty() ? "UNKNOWN" : element_type);
    line += coloured(grey, count == 1u ? " element" : " elements");
    auto interfaces = notable_interfaces(info.get_enumerable_type());
    if (!interfaces.empty()) {
        line += coloured(grey, " conforms to ");
        for (size_t i = 0; i < interfaces.size(); ++i) {
            if (i > 0)
                line += coloured(grey, ", ");
            line += coloured(magenta, interfaces[i]);
        }
    }
    const auto& sources = info.get_sources();
    // The line ends with ", sources from:" when child lines follow below it, or with a full stop
    // when there are none.
    line += coloured(grey, sources->any() ? ", sources from:" : ".");
    line += "\n";
    output(std::move(line));
    // Each source is printed after its parent's line, so the tree reads top-down.
    sources->iterate([&](const std::shared_ptr<EnumerableInfo>& source) { print_tree(output, *source, depth + 1); });
}

std::string header(std::string_view title, const std::string& additional_message)
{
    // Two blank lines separate each header from the output before it.
    return "\n\n" + coloured(grey, title) + coloured(white, additional_message) + "\n";
}

} // namespace

namespace detail {

void DebugOutput::operator()(std::string piece) const
{
    // Colours are stripped from the fully assembled piece, so callers always build coloured text.
    if (!formatting_)
        piece = without_colours(piece);
    if (output_func_)
        output_func_(piece);
    else
        g_printerr("%s", piece.c_str());
}

} // namespace detail

void DebugPrinter::print_enumerable_information(const std::shared_ptr<EnumerableInfo>& info,
                                                const std::string& additional_message,
                                                const DebugOutputDelegate& output_func, bool formatting)
{
    // A null description is logged by detail::require, and nothing is printed.
    if (!detail::require(info != nullptr, "Quorvale::DebugPrinter::print_enumerable_information", "info != NULL"))
        return;
    detail::DebugOutput output(output_func, formatting);
    output(header("Quorvale enumerable debug type: ", additional_message));
    print_tree(output, *info, 0);
}

void DebugPrinter::print_trace_registration(const std::shared_ptr<EnumerableInfo>& info,
                                            const std::string& additional_message,
                                            const DebugOutputDelegate& output_func, bool formatting)
{
    if (!detail::require(info != nullptr, "Quorvale::DebugPrinter::print_trace_registration", "info != NULL"))
        return;
    detail::DebugOutput output(output_func, formatting);
    output(header("Quorvale enumerable debug trace: ", additional_message));
    print_tree(output, *info, 0);
    output(coloured(grey, "Trace registered, output will be printed when the enumerable is iterated.\n"));
}

void DebugPrinter::print_trace(uint32_t count, const std::string& message, const std::string& additional_message,
                               const DebugOutputDelegate& output_func, bool formatting)
{
    detail::DebugOutput output(output_func, formatting);
    // With additional_message "parse" and count 3 this prints "[TRACE] parse 3:\t" before the
    // message; an empty additional message adds no extra space.
    output(coloured(grey, "[TRACE] ") + coloured(white, additional_message.empty() ? "" : additional_message + " ") +
           coloured(yellow, std::to_string(count)) + coloured(grey, ":\t") + coloured(white, message) + "\n");
}

void DebugPrinter::print_trace_debug_message(const std::string& message, const std::string& additional_message,
                                             const DebugOutputDelegate& output_func, bool formatting)
{
    detail::DebugOutput output(output_func, formatting);
    // The colon after the additional message appears only when that message is not empty.
    output(coloured(grey, "[TRACE] ") + coloured(white, additional_message) +
           coloured(grey, additional_message.empty() ? "" : ": ") + coloured(grey, message) + "\n");
}

void DebugPrinter::print_dump_header(const detail::DebugOutput& output, const std::shared_ptr<EnumerableInfo>& info,
                                     const std::string& additional_message)
{
    output(header("Quorvale enumerable debug dump: ", additional_message));
    // A forwarding sequence without an inner sequence has no description (it logged why).
    if (info)
        print_tree(output, *info, 0);
    output(coloured(grey, "\nBegin iterating enumerable:\n"));
}

void DebugPrinter::print_dump_element(const detail::DebugOutput& output, uint64_t index, const std::string& text)
{
    std::string position(" ");
    // Element 5 is printed as " 5:\t" followed by its text.
    position.append(std::to_string(index)).append(":\t");
    output(coloured(grey, position) + coloured(white, text) + "\n");
}

void DebugPrinter::print_dump_end(const detail::DebugOutput& output)
{
    output(coloured(grey, "End of enumerable iteration and dump.\n"));
}

} // namespace Quorvale
