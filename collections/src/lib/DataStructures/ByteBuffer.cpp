/*
 * Parses hex and base64 text into byte vectors and builds ByteBuffer instances from a size, a
 * vector, a span, text or another byte sequence. Every factory ends in one of the two
 * constructors: a size gives a buffer of that many bytes, and a vector becomes its contents.
 * adhere presents a byte sequence as BinaryData through promotion. glib supplies the base64
 * decoder.
 */
#include <glib.h>

#include <cstdlib>

#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

namespace detail {

namespace {

// `text` with every occurrence of `pattern` removed, scanning once from left to right:
// an occurrence that the removal itself forms stays.
std::string remove_all(std::string text, std::string_view pattern)
{
    // The search resumes at the index of the erased text; removing "0x" from "00xx" finds it at
    // index 1 and leaves "0x".
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at))
        text.erase(at, pattern.size());
    return text;
}

} // namespace

std::vector<uint8_t> parse_hex(const std::string& text)
{
    std::string digits = text;
    // Separators are removed in this order, so "0xAB 0xCD" becomes "0xAB0xCD" and then "ABCD",
    // which gives the bytes 0xAB and 0xCD.
    for (std::string_view separator : {" ", "-", ":", "0x"})
        digits = remove_all(std::move(digits), separator);
    // Integer division drops an odd trailing digit: "ABC" gives the single byte 0xAB.
    std::vector<uint8_t> bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char pair[3] = {digits[2 * i], digits[2 * i + 1], '\0'};
        // strtoul reads each two-character pair in base 16 and stops at the first character that
        // is not a hex digit.
        bytes[i] = static_cast<uint8_t>(std::strtoul(pair, nullptr, 16));
    }
    return bytes;
}

std::vector<uint8_t> decode_base64(const std::string& text)
{
    gsize length = 0;
    // glib allocates the decoded bytes and sets length; the unique_ptr frees them with g_free once
    // they are copied into the vector.
    std::unique_ptr<guchar, decltype(&g_free)> decoded(g_base64_decode(text.c_str(), &length), &g_free);
    return std::vector<uint8_t>(decoded.get(), decoded.get() + length);
}

} // namespace detail

namespace DataStructures {

ByteBuffer::ByteBuffer(uint32_t size) : Buffer<uint8_t>(size) {}

ByteBuffer::ByteBuffer(std::vector<uint8_t> bytes) : Buffer<uint8_t>(std::move(bytes)) {}

std::shared_ptr<ByteBuffer> ByteBuffer::new_from_enumerable(const std::shared_ptr<Enumerable<uint8_t>>& data)
{
    if (!detail::require(data != nullptr, "Quorvale::DataStructures::ByteBuffer::new_from_enumerable", "data != NULL"))
        return nullptr;
    // to_array collects every element of the sequence, and its bytes become the buffer's contents.
    return std::make_shared<ByteBuffer>(data->to_array());
}

std::shared_ptr<ByteBuffer> ByteBuffer::new_from_byte_array(std::span<const uint8_t> data)
{
    return std::make_shared<ByteBuffer>(std::vector<uint8_t>(data.begin(), data.end()));
}

std::shared_ptr<ByteBuffer> ByteBuffer::new_from_base64(const std::string& data)
{
    return std::make_shared<ByteBuffer>(detail::decode_base64(data));
}

std::shared_ptr<ByteBuffer> ByteBuffer::new_from_hex(const std::string& data)
{
    return std::make_shared<ByteBuffer>(detail::parse_hex(data));
}

std::shared_ptr<BinaryData> ByteBuffer::adhere(std::shared_ptr<Enumerable<uint8_t>> enumerable)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::DataStructures::ByteBuffer::adhere", "enumerable != NULL"))
        return nullptr;
    return enumerable->assert_promotion<BinaryData>();
}

} // namespace DataStructures

} // namespace Quorvale
