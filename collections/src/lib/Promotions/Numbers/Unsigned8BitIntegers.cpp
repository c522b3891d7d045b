/*
 * Compiles Numbers and IntegerNumbers for Unsigned8BitIntegers, with unsigned char and uint8_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Unsigned8BitIntegers, unsigned char>;
template class detail::IntegerNumbers<Unsigned8BitIntegers, unsigned char, uint8_t>;

} // namespace Quorvale
