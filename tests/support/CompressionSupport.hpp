#pragma once
// Support for the compression tests: the compression libraries' own decoders, a sink that
// records each write, and test bodies.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Harrowick/Harrowick.hpp>

#include "HttpHarness.hpp"

namespace HarrowickTests {

// The bytes that the reference decoder of `coding` ("gzip", "br", "zstd", "identity")
// makes of `data`. Fails the test when the stream is malformed, ends early or is followed
// by more data; with `require_end` false a flushed stream without its end is accepted.
std::vector<uint8_t> decode(std::string_view coding, const std::vector<uint8_t>& data, bool require_end = true);

// The body of `response` decoded by its Content-Encoding (none is identity), as decode().
std::string decoded_body(const Response& response);

// A sink that keeps every write apart, with the default stream copy; the write numbered
// `fail_at` (from 1; 0 never) fails with IOError FAILED "downstream failure".
class RecordingOutput : public Harrowick::AsyncOutput {
public:
    explicit RecordingOutput(int fail_at = 0) : fail_at_(fail_at) {}

    Harrowick::Task<void> write(std::shared_ptr<Quorvale::BinaryData> data) override;

    std::vector<uint8_t> joined() const;
    // The length of each write, in order.
    std::vector<size_t> sizes() const;

    std::vector<std::vector<uint8_t>> writes;

private:
    int fail_at_;
    int count_ = 0;
};

// `size` bytes of text in numbered lines that compress well.
std::vector<uint8_t> text_bytes(size_t size);

// `size` bytes of a fixed pseudo-random sequence that does not compress.
std::vector<uint8_t> random_bytes(size_t size);

std::vector<uint8_t> bytes_of(std::string_view text);

} // namespace HarrowickTests
