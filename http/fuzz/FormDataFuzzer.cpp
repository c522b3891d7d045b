/*
 * Fuzz entry point passing every input to the form-data target.
 */
#include "Targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HarrowickFuzz::form_data({data, size});
    return 0;
}
