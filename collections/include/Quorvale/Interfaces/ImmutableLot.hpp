#pragma once

#include "Lot.hpp"

namespace Quorvale {

// Marks a lot whose contents never change.
template <class T> class ImmutableLot : public virtual Lot<T> {
public:
    QUORVALE_TYPE("QuorvaleImmutableLot", Lot<T>)
};

} // namespace Quorvale
