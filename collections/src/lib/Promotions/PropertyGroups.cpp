/*
 * PropertyGroups wraps only sequences whose element type is Properties or has it among its bases.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

PropertyGroups::PropertyGroups() = default;

bool PropertyGroups::can_wrap(const Type& elements) { return elements.is_a(type_of<Properties>()); }

} // namespace Quorvale
