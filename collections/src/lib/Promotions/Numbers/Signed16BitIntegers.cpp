/*
 * Compiles Numbers and IntegerNumbers for Signed16BitIntegers, with int and int16_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Signed16BitIntegers, int>;
template class detail::IntegerNumbers<Signed16BitIntegers, int, int16_t>;

} // namespace Quorvale
