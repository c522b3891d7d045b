/*
 * Converts an enumerable category to the name used in debug output.
 */
#include "Quorvale/EnumerableCategory.hpp"

#include "Quorvale/Log.hpp"

namespace Quorvale {

std::string enumerable_category_to_string(EnumerableCategory category)
{
    switch (category) {
    case EnumerableCategory::IN_MEMORY:
        return "IN_MEMORY";
    case EnumerableCategory::EXTERNAL:
        return "EXTERNAL";
    case EnumerableCategory::COMPUTED:
        return "COMPUTED";
    case EnumerableCategory::CACHED:
        return "CACHED";
    case EnumerableCategory::PROXY:
        return "PROXY";
    }
    // Reached only for a value outside the five enumerators, such as one cast from an integer;
    // detail::fatal ends the process there.
    detail::fatal("EnumerableCategory: code should not be reached");
}

} // namespace Quorvale
