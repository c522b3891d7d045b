/*
 * Compiles Numbers and IntegerNumbers for Signed32BitIntegers, with int and int32_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Signed32BitIntegers, int>;
template class detail::IntegerNumbers<Signed32BitIntegers, int, int32_t>;

} // namespace Quorvale
