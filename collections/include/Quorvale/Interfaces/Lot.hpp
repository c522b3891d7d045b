#pragma once

#include <cstdint>

#include "../Enumerable.hpp"

namespace Quorvale {

// A sequence whose length is known without traversing it.
template <class T> class Lot : public virtual Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleLot", Enumerable<T>)

    virtual uint32_t get_length() = 0;
};

} // namespace Quorvale
