/*
 * Compiles Numbers and IntegerNumbers for Unsigned64BitIntegers, with uint64_t throughout.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Unsigned64BitIntegers, uint64_t>;
template class detail::IntegerNumbers<Unsigned64BitIntegers, uint64_t, uint64_t>;

} // namespace Quorvale
