#pragma once

#include <cstdint>

namespace Quorvale {

// An item with its zero-based position in its sequence.
template <class T> struct PositionItemPair {
    int32_t position;
    T item;

    bool operator==(const PositionItemPair&) const = default;
};

} // namespace Quorvale
