#pragma once
// The listening port as the command line gives it.

#include <cstdint>
#include <string_view>

// The port given as the first argument, else 8080; further arguments are ignored.
int32_t port_from_arguments(int argc, const char* const* argv);

// `text` read as atoi reads it: leading white space, an optional sign, then the decimal
// digits up to the first other character; no digits give 0. A number beyond the 32-bit
// range gives the nearest limit instead of overflowing, so the web application refuses
// it as a port like any other value outside 0 to 65535.
int32_t parse_port(std::string_view text);
