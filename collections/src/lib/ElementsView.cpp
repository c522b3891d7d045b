/*
 * Wraps any sequence of elements as Elements by setting it as the view's inner sequence, through
 * which the view forwards.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

ElementsView::ElementsView(std::shared_ptr<Enumerable<std::shared_ptr<Element>>> elements)
{
    // A null sequence is logged by detail::require and no inner sequence is set.
    if (detail::require(elements != nullptr, "Quorvale::ElementsView::ElementsView", "elements != NULL"))
        set_inner(std::move(elements));
}

std::shared_ptr<Elements> ElementsView::adhere(std::shared_ptr<Enumerable<std::shared_ptr<Element>>> enumerable)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::ElementsView::adhere", "enumerable != NULL"))
        return nullptr;
    // A new view is built every time, even when the sequence already implements Elements.
    return std::make_shared<ElementsView>(std::move(enumerable));
}

// Returns this view, sharing its ownership through shared_from.
std::shared_ptr<Elements> ElementsView::passthrough() { return shared_from(static_cast<Elements*>(this)); }

} // namespace Quorvale
