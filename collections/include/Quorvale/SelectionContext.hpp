#pragma once

namespace Quorvale {

// An element and the value it was converted to.
template <class TOrigin, class TResult> struct SelectionContext {
    TOrigin origin;
    TResult result;

    bool operator==(const SelectionContext&) const = default;
};

} // namespace Quorvale
