#pragma once
// A sequence of bytes seen as binary data: turned into raw text, Base64, hexadecimal
// text, a block of bytes or a byte buffer, sliced, read and copied into caller memory.
//
// Every operation reads the sequence afresh (all but slice read it whole at the call),
// so the result shows the bytes the sequence holds at that moment. The type-keeping
// operators (where, skip, take, …) give binary data again: each implementer's adhere()
// presents the plain result as BinaryData.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../Enumerable.hpp"
#include "../Hashable.hpp"
#include "../Sticky.hpp"

namespace Quorvale {

class BinaryData : public virtual Enumerable<uint8_t>, public Sticky<BinaryData, uint8_t>, public virtual Hashable {
public:
    QUORVALE_TYPE("QuorvaleBinaryData", Enumerable<uint8_t>, Equatable, Hashable)
    QUORVALE_STICKY_OPERATIONS(BinaryData, uint8_t)

    // The bytes as characters, followed by one zero byte when `null_terminate` is set;
    // the text then ends at the data's end or at its first zero byte.
    std::string to_raw_string(bool null_terminate);
    // Standard Base64 of the bytes, "=" padded, without line breaks; "" for no bytes.
    std::string to_base64();
    // Two lower-case hexadecimal digits per byte, nothing between them; "" for no bytes.
    // The hexadecimal constructors of the byte buffer and composition read it back.
    std::string to_hex();
    // A new block holding a copy of the bytes.
    std::vector<uint8_t> to_bytes();
    // A new byte buffer holding a copy of the bytes.
    std::shared_ptr<DataStructures::ByteBuffer> to_byte_buffer();
    // The bytes from `start` up to, not including, `end`, read afresh on every traversal.
    // Past the last byte it stops there; an `end` before `start` also reads to the end.
    std::shared_ptr<BinaryData> slice(uint32_t start, uint32_t end);
    // A new byte buffer holding at most `length` bytes from `start`.
    std::shared_ptr<DataStructures::ByteBuffer> read(uint32_t start, uint32_t length);
    // Copies the first bytes, as many as `memory` holds, into it from its start and gives
    // the number copied.
    size_t write_to(std::span<uint8_t> memory);

    // djb2 over the bytes in order: 5381, then h × 33 + byte, wrapping at 32 bits. Equal
    // byte sequences hash alike whatever their class.
    uint32_t hash_code() override;

protected:
    BinaryData() = default;
};

} // namespace Quorvale
