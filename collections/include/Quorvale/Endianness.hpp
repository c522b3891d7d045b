#pragma once
// The byte order in which integers are stored in byte sequences.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Quorvale {

enum class Endianness {
    Native = 0,      // the host's byte order
    BigEndian = 1,   // most significant byte first
    LittleEndian = 2 // least significant byte first
};

namespace detail {

// Whether an integer stored in `order` has its bytes reversed against the host's.
constexpr bool reverses_host_order(Endianness order) noexcept
{
    switch (order) {
    case Endianness::BigEndian:
        return std::endian::native == std::endian::little;
    case Endianness::LittleEndian:
        return std::endian::native == std::endian::big;
    case Endianness::Native:
        break;
    }
    return false;
}

// `value` with its bytes in `order`, read or written in host memory order: the same
// step turns a value into its stored form and a stored form back into the value.
template <class V> V to_byte_order(V value, Endianness order) noexcept
{
    if (!reverses_host_order(order))
        return value;
    unsigned char bytes[sizeof(V)];
    std::memcpy(bytes, &value, sizeof(V));
    std::reverse(bytes, bytes + sizeof(V));
    std::memcpy(&value, bytes, sizeof(V));
    return value;
}

} // namespace detail

} // namespace Quorvale
