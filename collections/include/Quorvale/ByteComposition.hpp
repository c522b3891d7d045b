#pragma once
// Binary data assembled from parts without joining them into one array: a composition of
// byte sequences with appenders for byte arrays, text, Base64 and hexadecimal text,
// integers in a chosen byte order, and a counted read that takes in blocks until an
// expected number of bytes has arrived.
//
// The byte order matters only when an integer is added: its bytes are fixed then. Equality
// is the sequences' (the same bytes in the same order, however they are divided into
// parts), so a byte composition equals a byte buffer holding its bytes, and hashes alike.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Composition.hpp"
#include "Endianness.hpp"
#include "Promotions/BinaryData.hpp"
#include "Signal.hpp"

namespace Quorvale {

class ByteComposition : public Composition<uint8_t>, public virtual BinaryData {
public:
    QUORVALE_TYPE("QuorvaleByteComposition", Composition<uint8_t>, Equatable, Hashable, BinaryData)
    QUORVALE_STICKY_OPERATIONS(BinaryData, uint8_t)

    // No parts, byte order Native.
    ByteComposition() = default;

    // `data` itself as the only part: later changes to it show.
    static std::shared_ptr<ByteComposition> new_from_enumerable(std::shared_ptr<Enumerable<uint8_t>> data);
    // A copy of `data` as the only part.
    static std::shared_ptr<ByteComposition> new_from_byte_array(std::span<const uint8_t> data);
    // The bytes GLib's Base64 decoder makes of `data` as the only part.
    static std::shared_ptr<ByteComposition> new_from_base64(const std::string& data);
    // The bytes of hexadecimal text, parsed as ByteBuffer::new_from_hex does, as the only part.
    static std::shared_ptr<ByteComposition> new_from_hex(const std::string& data);

    // Each appender adds one part at the end, each prepender one part at the front.

    // A copy of the bytes.
    void append_byte_array(std::span<const uint8_t> data);
    void prepend_byte_array(std::span<const uint8_t> data);
    // A copy of the text's bytes, without a terminating zero byte.
    void append_string(const std::string& str);
    void prepend_string(const std::string& str);
    // The bytes GLib's Base64 decoder makes of the text.
    void append_base64(const std::string& str);
    void prepend_base64(const std::string& str);
    // The bytes of hexadecimal text, parsed as ByteBuffer::new_from_hex does.
    void append_hex(const std::string& str);
    void prepend_hex(const std::string& str);

    // The value's bytes in the byte order the composition has at the call (the 8-bit ones
    // have no order).
    void append_int64(int64_t value);
    void prepend_int64(int64_t value);
    void append_uint64(uint64_t value);
    void prepend_uint64(uint64_t value);
    void append_int32(int32_t value);
    void prepend_int32(int32_t value);
    void append_uint32(uint32_t value);
    void prepend_uint32(uint32_t value);
    void append_int16(int16_t value);
    void prepend_int16(int16_t value);
    void append_uint16(uint16_t value);
    void prepend_uint16(uint16_t value);
    void append_int8(int8_t value);
    void prepend_int8(int8_t value);
    void append_uint8(uint8_t value);
    void prepend_uint8(uint8_t value);

    // Takes one block towards an expected total. `amount` is the number of bytes still
    // expected; the result tells whether more are expected, so a caller feeds blocks while
    // it is true, starting with the total it expects. Nothing is expected (false) once
    // `amount` is 0; no block yet (true) adds nothing. A block is added as a copy and its
    // length taken off `amount`. An empty block fails with EMPTY_READ and a block longer
    // than `amount` with BUFFER_OVERFLOW; after an error nothing is added and `amount`
    // is unchanged.
    bool read_in(std::optional<std::span<const uint8_t>> data, uint64_t& amount);

    Endianness get_endianness() const noexcept { return endianness_; }
    // Emits notify_endianness when the byte order changes.
    void set_endianness(Endianness value);
    // Emitted after the byte order was changed.
    Signal<> notify_endianness;

    // A binary-data view presenting `enumerable`; a sequence that cannot be presented as
    // binary data ends the process.
    std::shared_ptr<BinaryData> adhere(std::shared_ptr<Enumerable<uint8_t>> enumerable) override;

private:
    // A new byte buffer holding `value` in the current byte order.
    template <class V> std::shared_ptr<Enumerable<uint8_t>> integer_part(V value);

    Endianness endianness_ = Endianness::Native;
};

} // namespace Quorvale
