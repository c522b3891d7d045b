/*
 * Turns numbers and words into text. Integers and floats go through snprintf into a 64-byte
 * buffer. Doubles go through GLib's locale-independent g_ascii_dtostr. A word is shown as its type
 * name with its low bits in hex.
 */
#include "Quorvale/Operators/Stringify.hpp"

#include <glib.h>

#include <cinttypes>
#include <cstdio>

namespace Quorvale::Operators::detail {

namespace {

template <class... Args> std::string format(const char* pattern, Args... args)
{
    char text[64];
    int length = std::snprintf(text, sizeof text, pattern, args...);
    // snprintf returns the number of characters it wrote, so the string takes exactly that many;
    // each pattern used here fits in 64.
    return std::string(text, static_cast<size_t>(length));
}

} // namespace

std::string format_int(int value) { return format("%i", value); }
std::string format_char(signed char value) { return format("%hhi", value); }
std::string format_uchar(unsigned char value) { return format("%hhu", value); }
std::string format_uint(unsigned value) { return format("%u", value); }
std::string format_int64(int64_t value) { return format("%" PRIi64, value); }
std::string format_uint64(uint64_t value) { return format("%" PRIu64, value); }

std::string format_double(double value)
{
    char text[G_ASCII_DTOSTR_BUF_SIZE];
    return g_ascii_dtostr(text, sizeof text, value);
}

std::string format_float(float value) { return format("%g", static_cast<double>(value)); }

std::string format_word(const Type& type, std::uintptr_t word)
{
    // Only the low 32 bits are printed, so the word 0x1234567890 shows as 0x34567890.
    return "[" + type.name() + " at 0x" + format("%x", static_cast<unsigned>(word & 0xffffffffu)) + "]";
}

} // namespace Quorvale::Operators::detail
