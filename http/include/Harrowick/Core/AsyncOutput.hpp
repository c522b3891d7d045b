#pragma once
// The sink into which a result writes its body. A writer starts its next write only once
// the previous one has finished, so a sink receives the parts in the order written.

#include <gio/gio.h>

#include <cstddef>
#include <memory>

#include <Quorvale/Object.hpp>
#include <Quorvale/Promotions/BinaryData.hpp>

#include "Task.hpp"

namespace Harrowick {

class AsyncOutput : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickAsyncOutput", Quorvale::Object)

    // The size of the blocks in which streams are copied.
    static constexpr size_t stream_block_size = 8192;

    // Writes `data` as the next part of the body.
    virtual Task<void> write(std::shared_ptr<Quorvale::BinaryData> data) = 0;

    // Copies `stream` from its current position to its end, one block of at most
    // stream_block_size bytes in flight: each block read becomes one write of exactly
    // the bytes read. The stream is kept alive meanwhile and not closed. The first read
    // or write error ends the copy and is thrown; what was written stays written.
    virtual Task<void> write_stream(GInputStream* stream);
};

} // namespace Harrowick
