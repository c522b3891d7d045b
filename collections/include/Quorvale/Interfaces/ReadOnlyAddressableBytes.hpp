#pragma once
// Reading signed and unsigned integers of 1, 2, 4 and 8 bytes at a byte index of an
// indexed byte sequence, in a chosen byte order.
//
// Each reader takes the bytes at index, index + 1, … through get(); the IndexError of
// the first byte out of range reaches the caller (its text names that byte's index) and
// no value is read.

#include <cstdint>

#include "../Endianness.hpp"
#include "../Promotions/BinaryData.hpp"
#include "ReadOnlyAddressable.hpp"

namespace Quorvale {

class ReadOnlyAddressableBytes : public virtual ReadOnlyAddressable<uint8_t>, public virtual BinaryData {
public:
    QUORVALE_TYPE("QuorvaleReadOnlyAddressableBytes", ReadOnlyAddressable<uint8_t>, Hashable, Equatable, BinaryData)

    // Defaults that read through get(); an implementer may replace any of them.
    virtual int64_t get_int64(uint32_t index, Endianness endianness);
    virtual uint64_t get_uint64(uint32_t index, Endianness endianness);
    virtual int32_t get_int32(uint32_t index, Endianness endianness);
    virtual uint32_t get_uint32(uint32_t index, Endianness endianness);
    virtual int16_t get_int16(uint32_t index, Endianness endianness);
    virtual uint16_t get_uint16(uint32_t index, Endianness endianness);
    virtual int8_t get_int8(uint32_t index);
    virtual uint8_t get_uint8(uint32_t index);

protected:
    ReadOnlyAddressableBytes() = default;

private:
    template <class V> V get_integer(uint32_t index, Endianness endianness);
};

} // namespace Quorvale
