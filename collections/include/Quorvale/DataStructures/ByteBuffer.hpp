#pragma once
// A fixed-length array of bytes: a buffer of uint8_t made from a size, a sequence, an
// array of bytes, Base64 or hexadecimal text, with integer access in a chosen byte order
// and the operations of binary data.
//
// The type-keeping operators (where, skip, take, reverse, …) give binary-data views over
// the lazy result, not byte buffers. Equality is the sequences' (the same bytes in the
// same order), so a byte buffer equals any byte sequence with its bytes, and hashes alike.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../Interfaces/AddressableBytes.hpp"
#include "../Promotions/BinaryData.hpp"
#include "Buffer.hpp"

namespace Quorvale::DataStructures {

class ByteBuffer : public Buffer<uint8_t>, public virtual AddressableBytes {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresByteBuffer", Buffer<uint8_t>, Hashable, BinaryData, ReadOnlyAddressableBytes,
                  AddressableBytes)
    QUORVALE_STICKY_OPERATIONS(BinaryData, uint8_t)

    // `size` zero bytes.
    explicit ByteBuffer(uint32_t size);
    // Takes over `bytes`.
    explicit ByteBuffer(std::vector<uint8_t> bytes);

    // The elements of `data`, read once.
    static std::shared_ptr<ByteBuffer> new_from_enumerable(const std::shared_ptr<Enumerable<uint8_t>>& data);
    // A copy of `data`.
    static std::shared_ptr<ByteBuffer> new_from_byte_array(std::span<const uint8_t> data);
    // The bytes that GLib's Base64 decoder makes of `data`. Text that is not Base64 raises
    // no error: the decoder skips what it does not know.
    static std::shared_ptr<ByteBuffer> new_from_base64(const std::string& data);
    // The bytes of hexadecimal text. Every " ", then "-", then ":", then "0x" is removed;
    // the characters left are read in pairs (an odd last one is ignored), each pair as
    // strtoul reads it in base 16, keeping the low 8 bits. Bad hexadecimal raises no
    // error: a pair without a digit gives 0.
    static std::shared_ptr<ByteBuffer> new_from_hex(const std::string& data);

    // A binary-data view presenting `enumerable`; a sequence that cannot be presented as
    // binary data ends the process.
    std::shared_ptr<BinaryData> adhere(std::shared_ptr<Enumerable<uint8_t>> enumerable) override;
};

} // namespace Quorvale::DataStructures

namespace Quorvale::detail {
// The bytes of hexadecimal text, by the rules of ByteBuffer::new_from_hex.
std::vector<uint8_t> parse_hex(const std::string& text);
// The bytes that GLib's Base64 decoder makes of `text`.
std::vector<uint8_t> decode_base64(const std::string& text);
} // namespace Quorvale::detail
