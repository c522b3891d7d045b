/*
 * Reads the listening port from the command line. port_from_arguments passes the first argument to
 * parse_port, which scans the digits by hand, so a digit string too long for 32 bits stops at the
 * nearest limit instead of overflowing.
 */
#include "PortArgument.hpp"

#include <algorithm>
#include <limits>

int32_t port_from_arguments(int argc, const char* const* argv)
{
    return argc < 2 ? 8080 : parse_port(argv[1]);
}

int32_t parse_port(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    std::size_t at = text.find_first_not_of(blanks);
    // Empty or all-blank text, such as "  ", gives 0.
    if (at == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-')
        negative = text[at++] == '-';
    // Accumulated as a magnitude in 64 bits and stopped at the limit, so no digit count
    // can overflow.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    // Example: "99999999999x" reaches 9999999999 at the tenth digit. That is above the limit, so
    // it is held at 2147483648, and the scan stops at 'x'.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(limit, magnitude * 10 + (text[at] - '0'));
    // The magnitude is at most 2147483648, so its negation always fits in int32_t. For example,
    // "-99999999999" gives -2147483648.
    if (negative)
        return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min(magnitude, limit - 1));
}
