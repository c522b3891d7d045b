/*
 * Wraps a byte span or a base64 string as read-only addressable bytes by building a ByteBuffer
 * from it.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

std::shared_ptr<ReadOnlyAddressableBytes> wrap_byte_array(std::span<const uint8_t> input)
{
    return DataStructures::ByteBuffer::new_from_byte_array(input);
}

std::shared_ptr<ReadOnlyAddressableBytes> wrap_base64_string(const std::string& input)
{
    return DataStructures::ByteBuffer::new_from_base64(input);
}

} // namespace Quorvale
