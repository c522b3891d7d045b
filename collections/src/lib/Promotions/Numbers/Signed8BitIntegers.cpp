/*
 * Compiles Numbers and IntegerNumbers for Signed8BitIntegers, with char and int8_t.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Signed8BitIntegers, char>;
template class detail::IntegerNumbers<Signed8BitIntegers, char, int8_t>;

} // namespace Quorvale
