#pragma once
// A forwarding sequence that keeps its type under the type-keeping operators: each runs
// on the inner sequence (as forwarding does) and is wrapped by adhere() in a new
// TEnumerable. passthrough() gives the object itself as TEnumerable.

#include <memory>

#include "Proxy.hpp"
#include "Sticky.hpp"

namespace Quorvale {

template <class TEnumerable, class T> class StickyProxy : public Proxy<T>, public Sticky<TEnumerable, T> {
public:
    QUORVALE_TYPE("QuorvaleStickyProxy", Proxy<T>)
    QUORVALE_STICKY_OPERATIONS(TEnumerable, T)

    std::shared_ptr<TEnumerable> passthrough() override = 0;

protected:
    StickyProxy() = default;
};

} // namespace Quorvale
