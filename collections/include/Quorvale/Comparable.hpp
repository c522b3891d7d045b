#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Object.hpp"

namespace Quorvale {

// An element class that supplies its own `compare`; the default operators use it.
class Comparable : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleComparable", Object)

    // Below, at or above 0 as this object orders before, with or after `other`.
    virtual int compare(const std::shared_ptr<Object>& other) = 0;
};

} // namespace Quorvale
