/*
 * Compiles Numbers and IntegerNumbers for SignedNativeIntegers, with int and int32_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<SignedNativeIntegers, int>;
template class detail::IntegerNumbers<SignedNativeIntegers, int, int32_t>;

} // namespace Quorvale
