#pragma once
// A forwarding sequence that presents any sequence of elements as Elements: what the
// type-keeping operators of an element series give.

#include <memory>

#include "Element.hpp"
#include "Elements.hpp"
#include "Proxy.hpp"

namespace Quorvale {

class ElementsView : public Proxy<std::shared_ptr<Element>>, public Elements {
public:
    QUORVALE_TYPE("QuorvaleElementsView", Proxy<std::shared_ptr<Element>>, Elements)
    QUORVALE_STICKY_OPERATIONS(Elements, std::shared_ptr<Element>)

    explicit ElementsView(std::shared_ptr<Enumerable<std::shared_ptr<Element>>> elements);

    // A new view over `enumerable`; this view is unchanged.
    std::shared_ptr<Elements> adhere(std::shared_ptr<Enumerable<std::shared_ptr<Element>>> enumerable) override;
    // The view itself.
    std::shared_ptr<Elements> passthrough() override;
};

} // namespace Quorvale
