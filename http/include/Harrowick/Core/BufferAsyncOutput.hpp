#pragma once
// A sink that collects a written body in memory, for bodies of known, bounded length.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <Quorvale/DataStructures/ByteBuffer.hpp>

#include "AsyncOutput.hpp"

namespace Harrowick {

class BufferAsyncOutput : public AsyncOutput {
public:
    QUORVALE_TYPE("HarrowickBufferAsyncOutput", AsyncOutput)

    // Appends the bytes at once; never fails. Null data logs "data != NULL" and writes nothing.
    Task<void> write(std::shared_ptr<Quorvale::BinaryData> data) override;
    // Appends each block read straight to the buffer; fails only with a read error.
    Task<void> write_stream(GInputStream* stream) override;

    // Takes every byte collected so far, leaving the sink empty for what follows.
    std::shared_ptr<Quorvale::DataStructures::ByteBuffer> get_buffer();
    // get_buffer() as plain bytes, for callers that read them whole.
    std::vector<uint8_t> take_bytes() { return std::exchange(buffer_, {}); }

private:
    std::vector<uint8_t> buffer_;
};

} // namespace Harrowick
