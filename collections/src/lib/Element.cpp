/*
 * Answers type checks and type names for an element from the Type it holds, and ends the process
 * when a requested conversion of an element fails.
 */
#include "Quorvale/Element.hpp"

#include <glib.h>

#include <cstdlib>

#include "Quorvale/Log.hpp"

namespace Quorvale {

bool Element::is_type(const Type& requested)
{
    const Type* held = type();
    // An element holding no type matches no requested type.
    return held && held->is_a(requested);
}

std::string Element::type_name()
{
    // An element without a type (the null element) names itself "null".
    const Type* held = type();
    return held ? held->name() : "null";
}

std::string Element::to_string() { return "Element[" + type_name() + "]"; }

namespace detail {

void element_assert_failed(const Type& element, const Type& requested)
{
    // Never returns: after the critical and error log lines naming both types, std::abort ends the
    // process.
    g_log(log_domain, G_LOG_LEVEL_CRITICAL, "Element:55: Element.assert_as<%s> failed: Could not get %s as type %s.",
          requested.name().c_str(), element.name().c_str(), requested.name().c_str());
    g_log(log_domain, G_LOG_LEVEL_ERROR, "Element:56: code should not be reached");
    std::abort();
}

} // namespace detail

} // namespace Quorvale
