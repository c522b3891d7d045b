#pragma once
// What the fuzzers feed with one input each, shared with the test that replays the
// regression corpus. Each ends the process when an invariant does not hold.

#include <cstdint>
#include <span>

namespace HarrowickFuzz {

// The input's first line is the content type, the rest the body of a form submission,
// split as multipart when the content type names a boundary, else as URL-encoded.
// Split once without a field limit and once with a small one.
void form_data(std::span<const uint8_t> input);

// The input, up to its first zero byte, is a request target.
void request_target(std::span<const uint8_t> input);

} // namespace HarrowickFuzz
