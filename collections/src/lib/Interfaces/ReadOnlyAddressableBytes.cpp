#include <cstring>

#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template <class V> V ReadOnlyAddressableBytes::get_integer(uint32_t index, Endianness endianness)
{
    // Every byte is read before the value is made, so a read past the end gives nothing.
    uint8_t bytes[sizeof(V)];
    try {
        for (uint32_t i = 0; i < sizeof(V); ++i)
            bytes[i] = get(index + i);
    } catch (const IndexError&) {
        throw;
    } catch (const Error& error) {
        // Only the bounds error is this reader's to report; another domain is logged as
        // uncaught, and still reaches the caller, who would otherwise take 0 for a value.
        detail::uncaught_error(error);
        throw;
    }
    V value;
    std::memcpy(&value, bytes, sizeof(V));
    return detail::to_byte_order(value, endianness);
}

int64_t ReadOnlyAddressableBytes::get_int64(uint32_t index, Endianness endianness)
{
    return get_integer<int64_t>(index, endianness);
}

uint64_t ReadOnlyAddressableBytes::get_uint64(uint32_t index, Endianness endianness)
{
    return get_integer<uint64_t>(index, endianness);
}

int32_t ReadOnlyAddressableBytes::get_int32(uint32_t index, Endianness endianness)
{
    return get_integer<int32_t>(index, endianness);
}

uint32_t ReadOnlyAddressableBytes::get_uint32(uint32_t index, Endianness endianness)
{
    return get_integer<uint32_t>(index, endianness);
}

int16_t ReadOnlyAddressableBytes::get_int16(uint32_t index, Endianness endianness)
{
    return get_integer<int16_t>(index, endianness);
}

uint16_t ReadOnlyAddressableBytes::get_uint16(uint32_t index, Endianness endianness)
{
    return get_integer<uint16_t>(index, endianness);
}

int8_t ReadOnlyAddressableBytes::get_int8(uint32_t index) { return get_integer<int8_t>(index, Endianness::Native); }

uint8_t ReadOnlyAddressableBytes::get_uint8(uint32_t index) { return get_integer<uint8_t>(index, Endianness::Native); }

} // namespace Quorvale
