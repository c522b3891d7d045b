/*
 * Compiles Numbers and IntegerNumbers for Signed64BitIntegers, with int64_t throughout.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Signed64BitIntegers, int64_t>;
template class detail::IntegerNumbers<Signed64BitIntegers, int64_t, int64_t>;

} // namespace Quorvale
