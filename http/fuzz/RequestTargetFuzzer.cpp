/*
 * Fuzz entry point passing every input to the request-target target.
 */
#include "Targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HarrowickFuzz::request_target({data, size});
    return 0;
}
