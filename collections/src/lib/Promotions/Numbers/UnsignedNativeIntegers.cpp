/*
 * Compiles Numbers and IntegerNumbers for UnsignedNativeIntegers, with unsigned and uint32_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<UnsignedNativeIntegers, unsigned>;
template class detail::IntegerNumbers<UnsignedNativeIntegers, unsigned, uint32_t>;

} // namespace Quorvale
