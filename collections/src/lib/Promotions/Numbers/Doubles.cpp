/*
 * Compiles the Numbers and FloatingNumbers templates for Doubles with double.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Doubles, double>;
template class detail::FloatingNumbers<Doubles, double>;

} // namespace Quorvale
