#pragma once
// The streaming state of one compression library behind a compressing sink, which drives
// it step by step and passes each step's output on.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Harrowick::detail {

class Encoder {
public:
    struct Step {
        // Bytes written at the start of the output block.
        size_t produced;
        // Whether the call is complete: nothing more to do until the next call.
        bool done;
    };

    virtual ~Encoder() = default;

    // The coding's name in messages ("gzip").
    virtual const char* name() const noexcept = 0;
    // The size of the output block the sink gives every step.
    virtual size_t block_size() const noexcept = 0;

    // Consumes what it can of `input` (advancing it past what it took); `done` once all of
    // it is taken and the data owed for it has been written. Throws IOError FAILED.
    virtual Step process(std::span<const uint8_t>& input, std::span<uint8_t> output) = 0;
    // Writes the end of the stream; `done` once it is all written. Throws IOError FAILED.
    virtual Step finish(std::span<uint8_t> output) = 0;
};

} // namespace Harrowick::detail
