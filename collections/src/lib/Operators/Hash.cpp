/*
 * Hashes strings, 64-bit integers and doubles with GLib's hash functions. Those functions take
 * pointers, so each number is first copied into a local variable.
 */
#include "Quorvale/Operators/Hash.hpp"

#include <glib.h>

namespace Quorvale::Operators::detail {

uint32_t string_hash(const std::string& text) noexcept { return g_str_hash(text.c_str()); }

uint32_t int64_hash(int64_t value) noexcept
{
    gint64 boxed = value;
    return g_int64_hash(&boxed);
}

uint32_t double_hash(double value) noexcept
{
    gdouble boxed = value;
    return g_double_hash(&boxed);
}

} // namespace Quorvale::Operators::detail
