/*
 * Implements ByteChunk's bounds-checked reads over its one vector, along with helpers that get the
 * bytes out of any BinaryData. The helpers read the chunk's array directly when the object is a
 * ByteChunk and call to_bytes otherwise.
 */
#include "ByteChunk.hpp"

namespace Harrowick::detail {

uint8_t ByteChunk::get(uint32_t index)
{
    // An index equal to the size is already out of range: a 4-byte chunk accepts 0 through 3.
    if (index >= items_.size())
        throw Quorvale::detail::buffer_bounds_error("access", index, items_.size());
    return items_[index];
}

std::optional<uint8_t> ByteChunk::try_get(uint32_t index)
{
    if (index >= items_.size())
        return std::nullopt;
    return items_[index];
}

std::shared_ptr<Quorvale::BinaryData> ByteChunk::adhere(std::shared_ptr<Quorvale::Enumerable<uint8_t>> enumerable)
{
    return enumerable->assert_promotion<Quorvale::BinaryData>();
}

void append_bytes(Quorvale::BinaryData& data, std::vector<uint8_t>& out)
{
    if (auto* chunk = dynamic_cast<ByteChunk*>(&data)) {
        out.insert(out.end(), chunk->bytes().begin(), chunk->bytes().end());
        return;
    }
    auto bytes = data.to_bytes();
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The span points into the chunk or into storage, so it stays valid only while that owner lives
// unchanged.
std::span<const uint8_t> view_bytes(Quorvale::BinaryData& data, std::vector<uint8_t>& storage)
{
    if (auto* chunk = dynamic_cast<ByteChunk*>(&data))
        return chunk->bytes();
    storage = data.to_bytes();
    return storage;
}

std::shared_ptr<ByteChunk> to_chunk(Quorvale::BinaryData& data)
{
    // Immutable: a chunk is shared rather than copied.
    if (auto* chunk = dynamic_cast<ByteChunk*>(&data))
        return Quorvale::shared_from(chunk);
    // A non-chunk is copied once into a new vector, which the new chunk then owns.
    std::vector<uint8_t> bytes;
    append_bytes(data, bytes);
    return std::make_shared<ByteChunk>(std::move(bytes));
}

} // namespace Harrowick::detail
