#pragma once
// Where the debug printer sends its pieces: the caller's output delegate, or standard
// error without one; with formatting off the colour sequences are removed first.

#include <string>

#include "../Delegates.hpp"

namespace Quorvale::detail {

class DebugOutput {
public:
    // Both are borrowed for the life of this object (one printer call).
    DebugOutput(const DebugOutputDelegate& output_func, bool formatting) noexcept
        : output_func_(output_func), formatting_(formatting)
    {
    }

    // Writes one whole piece of output, ending in a line break.
    void operator()(std::string piece) const;

private:
    const DebugOutputDelegate& output_func_;
    bool formatting_;
};

} // namespace Quorvale::detail
