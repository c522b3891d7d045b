#pragma once

#include "Object.hpp"

namespace Quorvale {

// One key of a multi-key ordering of elements of type T, whatever the key's type.
template <class T> class GenericComparitor : public Object {
public:
    QUORVALE_TYPE("QuorvaleGenericComparitor", Object)

    // Below, at or above 0 as `a` orders before, with or after `b` by this key.
    virtual int compare(const T& a, const T& b) = 0;

protected:
    GenericComparitor() = default;
};

} // namespace Quorvale
