#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Object.hpp"

namespace Quorvale {

// An element class that supplies its own `hash_code`; the default operators use it.
class Hashable : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleHashable", Object)

    // A hash consistent with equals.
    virtual uint32_t hash_code() = 0;
};

} // namespace Quorvale
