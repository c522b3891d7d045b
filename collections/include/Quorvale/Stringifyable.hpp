#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Object.hpp"

namespace Quorvale {

// An element class that supplies its own `to_string`; the default operators use it.
class Stringifyable : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleStringifyable", Object)

    // The text form of this object.
    virtual std::string to_string() = 0;
};

} // namespace Quorvale
