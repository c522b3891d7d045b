#pragma once

#include <string>

namespace Quorvale {

// The kind of a sequence, as its description names it.
enum class EnumerableCategory {
    IN_MEMORY = 0, // holds its elements: structures, array wrappers, the empty sequence
    EXTERNAL = 1,  // reads from outside: directories, blocking queues
    COMPUTED = 2,  // computes its elements: operators, ranges, generators, compositions
    CACHED = 3,    // replays what it read once
    PROXY = 4      // forwards to an inner sequence: groupings, sealed and typed views
};

// "IN_MEMORY", "EXTERNAL", "COMPUTED", "CACHED" or "PROXY".
std::string enumerable_category_to_string(EnumerableCategory category);

} // namespace Quorvale
