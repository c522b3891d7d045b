/*
 * BinaryData renders a byte sequence as raw text, base64, lowercase hex, a vector or a ByteBuffer.
 * It also slices, reads, copies into caller memory and hashes. Most methods first collect every
 * byte with to_array, while to_hex and hash_code walk the bytes once.
 */
#include <glib.h>

#include <algorithm>
#include <cstring>

#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

std::string BinaryData::to_raw_string(bool null_terminate)
{
    auto bytes = to_array();
    std::string text(bytes.begin(), bytes.end());
    if (null_terminate)
        text.push_back('\0');
    return text;
}

std::string BinaryData::to_base64()
{
    auto bytes = to_array();
    // g_base64_encode returns memory that the caller must free; the unique_ptr frees it after the
    // text has been copied into the returned string.
    std::unique_ptr<gchar, decltype(&g_free)> text(g_base64_encode(bytes.data(), bytes.size()), &g_free);
    return text.get();
}

std::string BinaryData::to_hex()
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    iterate([&](const uint8_t& byte) {
        // Each byte gives two digits, high nibble first, so 0xa5 gives "a" then "5".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xf]);
    });
    return text;
}

std::vector<uint8_t> BinaryData::to_bytes() { return to_array(); }

std::shared_ptr<DataStructures::ByteBuffer> BinaryData::to_byte_buffer()
{
    return DataStructures::ByteBuffer::new_from_enumerable(shared_from(static_cast<Enumerable<uint8_t>*>(this)));
}

std::shared_ptr<BinaryData> BinaryData::slice(uint32_t start, uint32_t end)
{
    // An end before start wraps to a very large count: the rest of the data. A view that
    // presents nothing yet gives nothing.
    auto tail = skip(start);
    return tail ? tail->take(end - start)->assert_promotion<BinaryData>() : nullptr;
}

std::shared_ptr<DataStructures::ByteBuffer> BinaryData::read(uint32_t start, uint32_t length)
{
    auto tail = skip(start);
    return tail ? DataStructures::ByteBuffer::new_from_enumerable(tail->take(length)) : nullptr;
}

size_t BinaryData::write_to(std::span<uint8_t> memory)
{
    auto bytes = to_array();
    // At most the span's size is copied, so 10 bytes into a 4-byte span copies 4 and returns 4.
    size_t copied = std::min(bytes.size(), memory.size());
    if (copied > 0)
        std::memcpy(memory.data(), bytes.data(), copied);
    return copied;
}

uint32_t BinaryData::hash_code()
{
    // Starts at 5381 and, for each byte, multiplies by 33 and adds the byte; bytes 1 and 2 give
    // (5381*33+1)*33+2 = 5859944.
    return aggregate(uint32_t{5381}, [](uint32_t hash, const uint8_t& byte) { return hash * 33 + byte; });
}

} // namespace Quorvale
