/*
 * Compiles Numbers and IntegerNumbers for Unsigned32BitIntegers, with unsigned and uint32_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Unsigned32BitIntegers, unsigned>;
template class detail::IntegerNumbers<Unsigned32BitIntegers, unsigned, uint32_t>;

} // namespace Quorvale
