#pragma once

namespace Quorvale::Generators {

// What one call of a generator callback produced.
enum class GeneratorResultType {
    VALUE = 0, // the result carries the next element
    SKIP = 1,  // nothing this time; ask again
    END = 2    // the sequence has ended
};

} // namespace Quorvale::Generators
