#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Object.hpp"

namespace Quorvale {

// An element class that supplies its own `equals`; the default operators use it.
class Equatable : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleEquatable", Object)

    // Whether this object equals `other`, another element of its sequence type.
    virtual bool equals(const std::shared_ptr<Object>& other) = 0;
};

} // namespace Quorvale
