#pragma once
// A sink that compresses what is written into it and passes the compressed blocks on to
// another sink. finish() writes the end of the compressed stream; after it the sink
// refuses writes, and a second finish() does nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "../Core/AsyncOutput.hpp"

namespace Harrowick {

namespace detail {
class Encoder;
}

class CompressingAsyncOutput : public AsyncOutput {
public:
    QUORVALE_TYPE("HarrowickCompressingAsyncOutput", AsyncOutput)

    ~CompressingAsyncOutput() override;

    // Compresses `data` and awaits a downstream write of every block that produced, in
    // order; an empty write sends nothing. Throws IOError FAILED "Cannot write to finished
    // <name> stream" after finish(), the encoder's error, or the downstream sink's error.
    Task<void> write(std::shared_ptr<Quorvale::BinaryData> data) override;

    // Ends the compressed stream and writes what is left downstream.
    Task<void> finish();

    bool is_finished() const noexcept { return finished_; }

protected:
    CompressingAsyncOutput(std::shared_ptr<AsyncOutput> downstream, std::unique_ptr<detail::Encoder> encoder);

private:
    Task<void> pass_on(size_t produced);

    std::shared_ptr<AsyncOutput> downstream_;
    std::unique_ptr<detail::Encoder> encoder_;
    std::vector<uint8_t> block_;
    bool finished_ = false;
};

} // namespace Harrowick
