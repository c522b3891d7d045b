/*
 * Compiles Numbers and IntegerNumbers for Unsigned16BitIntegers, with unsigned and uint16_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Unsigned16BitIntegers, unsigned>;
template class detail::IntegerNumbers<Unsigned16BitIntegers, unsigned, uint16_t>;

} // namespace Quorvale
