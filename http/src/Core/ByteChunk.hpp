#pragma once
// Binary data over bytes held in one array that the framework can read directly, so the
// body queues and sinks copy blocks with memcpy instead of element by element.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <Quorvale/Quorvale.hpp>

namespace Harrowick::detail {

class ByteChunk : public Quorvale::detail::ArraySequence<uint8_t>, public virtual Quorvale::BinaryData {
public:
    QUORVALE_TYPE("HarrowickByteChunk", Quorvale::Enumerable<uint8_t>, Quorvale::Lot<uint8_t>,
                  Quorvale::ReadOnlyAddressable<uint8_t>, Quorvale::BinaryData)
    QUORVALE_STICKY_OPERATIONS(Quorvale::BinaryData, uint8_t)

    explicit ByteChunk(std::vector<uint8_t> bytes) : Quorvale::detail::ArraySequence<uint8_t>(std::move(bytes)) {}

    std::span<const uint8_t> bytes() const noexcept { return items_; }

    uint8_t get(uint32_t index) override;
    std::optional<uint8_t> try_get(uint32_t index) override;
    std::vector<uint8_t> to_array() override { return items_; }
    std::shared_ptr<Quorvale::BinaryData> adhere(std::shared_ptr<Quorvale::Enumerable<uint8_t>> enumerable) override;

private:
    using Quorvale::detail::ArraySequence<uint8_t>::items_;
};

// Appends the bytes of `data` to `out` (a chunk's straight from its array).
void append_bytes(Quorvale::BinaryData& data, std::vector<uint8_t>& out);

// The bytes of `data`: a chunk's own array, else a copy kept in `storage`.
std::span<const uint8_t> view_bytes(Quorvale::BinaryData& data, std::vector<uint8_t>& storage);

// The bytes of `data` as one chunk: `data` itself when it is one, else a copy.
std::shared_ptr<ByteChunk> to_chunk(Quorvale::BinaryData& data);

} // namespace Harrowick::detail
