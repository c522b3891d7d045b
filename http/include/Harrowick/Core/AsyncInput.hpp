#pragma once
// The source from which a request body is read while it may still be arriving.
//
// An implementer guarantees that read() finishes only when a block is there or the body
// is complete, that read_all() finishes only when the body is complete, and that blocks
// come out in arrival order, each exactly once, whichever of the two takes them.

#include <memory>

#include <Quorvale/Object.hpp>
#include <Quorvale/Promotions/BinaryData.hpp>

#include "Task.hpp"

namespace Harrowick {

class AsyncInput : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickAsyncInput", Quorvale::Object)

    // The next block that has arrived, left in place; null when none is waiting.
    virtual std::shared_ptr<Quorvale::BinaryData> peek() = 0;
    // Takes the next block, waiting for one; null once the body is complete and every
    // block has been taken.
    virtual Task<std::shared_ptr<Quorvale::BinaryData>> read() = 0;
    // Takes everything not yet taken, as one block (possibly empty), once the body is complete.
    virtual Task<std::shared_ptr<Quorvale::BinaryData>> read_all() = 0;
};

} // namespace Harrowick
