/*
 * Builds a byte composition from byte spans, strings, base64 or hex text and integers, turning
 * each input into one byte sequence that is appended or prepended as a part. Text inputs pass
 * through the helpers in the anonymous namespace. Integers go through integer_part, which writes
 * the value into a buffer of exactly its width in the composition's current byte order. read_in
 * feeds the composition from a series of chunks while counting down the amount still wanted, and
 * adhere presents any byte sequence as BinaryData through promotion.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

// Explicit instantiation, so the members of Composition for bytes are generated in this
// translation unit.
template class Composition<uint8_t>;

namespace {

std::shared_ptr<Enumerable<uint8_t>> copy_of(std::span<const uint8_t> data)
{
    return wrap_array(data);
}

std::shared_ptr<Enumerable<uint8_t>> bytes_of(const std::string& text)
{
    // The characters are reinterpreted as bytes without change, so the part holds the string's raw
    // bytes with no terminator; an empty string gives a span of length zero.
    return copy_of(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::shared_ptr<Enumerable<uint8_t>> base64_of(const std::string& text)
{
    // Decoding is done by detail::decode_base64, which copies the bytes glib decodes into a new
    // vector.
    return std::make_shared<DataStructures::ByteBuffer>(detail::decode_base64(text));
}

std::shared_ptr<Enumerable<uint8_t>> hex_of(const std::string& text)
{
    // Hex text is parsed by ByteBuffer::new_from_hex, which strips separators and drops an odd
    // trailing digit.
    return DataStructures::ByteBuffer::new_from_hex(text);
}

// Writes `value` at index 0 with the setter of its width and signedness.
template <class V> void write_integer(AddressableBytes& bytes, V value, Endianness order)
{
    // The final else covers uint8_t; the only callers are the eight instantiations made by
    // QUORVALE_INTEGER_APPENDERS below.
    if constexpr (std::is_same_v<V, int64_t>)
        bytes.set_int64(0, value, order);
    else if constexpr (std::is_same_v<V, uint64_t>)
        bytes.set_uint64(0, value, order);
    else if constexpr (std::is_same_v<V, int32_t>)
        bytes.set_int32(0, value, order);
    else if constexpr (std::is_same_v<V, uint32_t>)
        bytes.set_uint32(0, value, order);
    else if constexpr (std::is_same_v<V, int16_t>)
        bytes.set_int16(0, value, order);
    else if constexpr (std::is_same_v<V, uint16_t>)
        bytes.set_uint16(0, value, order);
    else if constexpr (std::is_same_v<V, int8_t>)
        bytes.set_int8(0, value);
    else
        bytes.set_uint8(0, value);
}

} // namespace

std::shared_ptr<ByteComposition> ByteComposition::new_from_enumerable(std::shared_ptr<Enumerable<uint8_t>> data)
{
    // A null sequence is logged by detail::require, and no composition is built.
    if (!detail::require(data != nullptr, "Quorvale::ByteComposition::new_from_enumerable", "data != NULL"))
        return nullptr;
    auto composition = std::make_shared<ByteComposition>();
    composition->append(std::move(data));
    return composition;
}

std::shared_ptr<ByteComposition> ByteComposition::new_from_byte_array(std::span<const uint8_t> data)
{
    auto composition = std::make_shared<ByteComposition>();
    composition->append(copy_of(data));
    return composition;
}

std::shared_ptr<ByteComposition> ByteComposition::new_from_base64(const std::string& data)
{
    auto composition = std::make_shared<ByteComposition>();
    composition->append(base64_of(data));
    return composition;
}

std::shared_ptr<ByteComposition> ByteComposition::new_from_hex(const std::string& data)
{
    auto composition = std::make_shared<ByteComposition>();
    composition->append(hex_of(data));
    return composition;
}

void ByteComposition::append_byte_array(std::span<const uint8_t> data) { append(copy_of(data)); }
void ByteComposition::prepend_byte_array(std::span<const uint8_t> data) { prepend(copy_of(data)); }
void ByteComposition::append_string(const std::string& str) { append(bytes_of(str)); }
void ByteComposition::prepend_string(const std::string& str) { prepend(bytes_of(str)); }
void ByteComposition::append_base64(const std::string& str) { append(base64_of(str)); }
void ByteComposition::prepend_base64(const std::string& str) { prepend(base64_of(str)); }
void ByteComposition::append_hex(const std::string& str) { append(hex_of(str)); }
void ByteComposition::prepend_hex(const std::string& str) { prepend(hex_of(str)); }

template <class V> std::shared_ptr<Enumerable<uint8_t>> ByteComposition::integer_part(V value)
{
    // The width is passed as a uint32_t so that the sizing constructor is chosen; an int16_t, for
    // example, gets a buffer of 2 bytes. The byte order is read from endianness_ when the part is
    // built.
    auto buffer = std::make_shared<DataStructures::ByteBuffer>(uint32_t{sizeof(V)});
    // The buffer has exactly the value's width: the write cannot fail.
    non_error([&] { write_integer(*buffer, value, endianness_); });
    return buffer;
}

// Expands to an append_ and prepend_ pair for one integer width, both built on integer_part.
#define QUORVALE_INTEGER_APPENDERS(NAME, V)                                                    \
    void ByteComposition::append_##NAME(V value) { append(integer_part(value)); }              \
    void ByteComposition::prepend_##NAME(V value) { prepend(integer_part(value)); }

QUORVALE_INTEGER_APPENDERS(int64, int64_t)
QUORVALE_INTEGER_APPENDERS(uint64, uint64_t)
QUORVALE_INTEGER_APPENDERS(int32, int32_t)
QUORVALE_INTEGER_APPENDERS(uint32, uint32_t)
QUORVALE_INTEGER_APPENDERS(int16, int16_t)
QUORVALE_INTEGER_APPENDERS(uint16, uint16_t)
QUORVALE_INTEGER_APPENDERS(int8, int8_t)
QUORVALE_INTEGER_APPENDERS(uint8, uint8_t)

#undef QUORVALE_INTEGER_APPENDERS

bool ByteComposition::read_in(std::optional<std::span<const uint8_t>> data, uint64_t& amount)
{
    // Returns whether more data is wanted. A zero amount ends at once without looking at the
    // chunk, and an absent chunk asks for more while leaving amount unchanged. Both error checks
    // run before anything is appended. For example, with amount 10 a 4-byte chunk leaves 6 and
    // returns true, and a following 6-byte chunk leaves 0 and returns false, while a 7-byte chunk
    // at that point would throw BUFFER_OVERFLOW.
    if (amount == 0)
        return false;
    if (!data)
        return true;
    if (data->empty())
        throw ByteCompositionReadError(ByteCompositionReadError::Code::EMPTY_READ,
                                       "Encounterd zero-length data object");
    if (data->size() > amount)
        throw ByteCompositionReadError(ByteCompositionReadError::Code::BUFFER_OVERFLOW,
                                       "Encountered more data than requested");
    append_byte_array(*data);
    amount -= data->size();
    return amount > 0;
}

void ByteComposition::set_endianness(Endianness value)
{
    // Setting the same order again emits no notification.
    if (value == endianness_)
        return;
    endianness_ = value;
    notify_endianness.emit();
}

std::shared_ptr<BinaryData> ByteComposition::adhere(std::shared_ptr<Enumerable<uint8_t>> enumerable)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::ByteComposition::adhere", "enumerable != NULL"))
        return nullptr;
    // A PromotionError raised on the way is passed to detail::promotion_failed inside
    // assert_promotion, along with both type names.
    return enumerable->assert_promotion<BinaryData>();
}

} // namespace Quorvale
