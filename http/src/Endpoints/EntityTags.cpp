#include "EntityTags.hpp"

namespace Harrowick::detail {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The member of the list starting at `at` ("*", or an entity tag without its weakness
// mark), moving `at` past it; empty when none starts there.
std::string_view read_member(std::string_view field, size_t& at)
{
    if (field[at] == '*') {
        ++at;
        return field.substr(at - 1, 1);
    }
    // Weak comparison: the weakness mark does not count.
    size_t quote = field.substr(at, 2) == "W/" ? at + 2 : at;
    if (quote >= field.size() || field[quote] != '"')
        return {};
    size_t close = field.find('"', quote + 1);
    if (close == std::string_view::npos)
        return {};
    at = close + 1;
    return field.substr(quote, close + 1 - quote);
}

} // namespace

bool none_match_names(std::string_view field, std::string_view tag)
{
    size_t at = 0;
    while (at < field.size()) {
        if (is_space(field[at]) || field[at] == ',') {
            ++at;
            continue;
        }
        std::string_view member = read_member(field, at);
        while (at < field.size() && is_space(field[at]))
            ++at;
        bool whole = at == field.size() || field[at] == ',';
        if (whole && !member.empty() && (member == "*" || member == tag))
            return true;
        // Past a malformed member, to the next comma.
        while (at < field.size() && field[at] != ',')
            ++at;
    }
    return false;
}

} // namespace Harrowick::detail
