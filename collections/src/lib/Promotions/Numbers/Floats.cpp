/*
 * Compiles the Numbers and FloatingNumbers templates for Floats with float.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template class Numbers<Floats, float>;
template class detail::FloatingNumbers<Floats, float>;

} // namespace Quorvale
