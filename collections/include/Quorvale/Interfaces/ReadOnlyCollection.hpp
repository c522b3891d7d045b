#pragma once

#include "Lot.hpp"

namespace Quorvale {

// Marks a lot that is a collection of its own elements.
template <class T> class ReadOnlyCollection : public virtual Lot<T> {
public:
    QUORVALE_TYPE("QuorvaleReadOnlyCollection", Lot<T>)
};

} // namespace Quorvale
