#pragma once
// Writing signed and unsigned integers of 1, 2, 4 and 8 bytes at a byte index of an
// indexed byte sequence, in a chosen byte order (the 8-bit writers ignore it).
//
// A write is not all or nothing: an integer that runs past the end writes its leading
// bytes, then the IndexError of the first byte out of range reaches the caller. The
// set_all writers put value k at index + k × width, read their values once and stop at
// the first failing value, keeping those written before it.

#include <cstdint>
#include <memory>

#include "../Endianness.hpp"
#include "Addressable.hpp"
#include "ReadOnlyAddressableBytes.hpp"

namespace Quorvale {

class AddressableBytes : public virtual Addressable<uint8_t>, public virtual ReadOnlyAddressableBytes {
public:
    QUORVALE_TYPE("QuorvaleAddressableBytes", Addressable<uint8_t>, ReadOnlyAddressableBytes)

    // Defaults that write through set(); an implementer may replace any of them. The
    // set_all writers write each value with the single-value writer of their width.
    virtual void set_int64(uint32_t index, int64_t value, Endianness endianness);
    virtual void set_all_int64(uint32_t index, const std::shared_ptr<Enumerable<int64_t>>& values,
                               Endianness endianness);
    virtual void set_uint64(uint32_t index, uint64_t value, Endianness endianness);
    virtual void set_all_uint64(uint32_t index, const std::shared_ptr<Enumerable<uint64_t>>& values,
                                Endianness endianness);
    virtual void set_int32(uint32_t index, int32_t value, Endianness endianness);
    virtual void set_all_int32(uint32_t index, const std::shared_ptr<Enumerable<int32_t>>& values,
                               Endianness endianness);
    virtual void set_uint32(uint32_t index, uint32_t value, Endianness endianness);
    virtual void set_all_uint32(uint32_t index, const std::shared_ptr<Enumerable<uint32_t>>& values,
                                Endianness endianness);
    virtual void set_int16(uint32_t index, int16_t value, Endianness endianness);
    virtual void set_all_int16(uint32_t index, const std::shared_ptr<Enumerable<int16_t>>& values,
                               Endianness endianness);
    virtual void set_uint16(uint32_t index, uint16_t value, Endianness endianness);
    virtual void set_all_uint16(uint32_t index, const std::shared_ptr<Enumerable<uint16_t>>& values,
                                Endianness endianness);
    // The 8-bit writers take a byte order only to match the others; they ignore it.
    virtual void set_int8(uint32_t index, int8_t value, Endianness endianness = Endianness::Native);
    virtual void set_all_int8(uint32_t index, const std::shared_ptr<Enumerable<int8_t>>& values,
                              Endianness endianness = Endianness::Native);
    virtual void set_uint8(uint32_t index, uint8_t value, Endianness endianness = Endianness::Native);
    virtual void set_all_uint8(uint32_t index, const std::shared_ptr<Enumerable<uint8_t>>& values,
                               Endianness endianness = Endianness::Native);

protected:
    AddressableBytes() = default;

private:
    template <class V> void set_integer(uint32_t index, V value, Endianness endianness);
    template <class V>
    void set_all_integers(const char* function, uint32_t index, const std::shared_ptr<Enumerable<V>>& values,
                          Endianness endianness, void (AddressableBytes::*write)(uint32_t, V, Endianness));
};

} // namespace Quorvale
