#pragma once
// The base of every typed view: a type-keeping forwarding sequence that can be created
// empty and told to present a sequence (wrap). TPromotion is the concrete view class,
// which the type-keeping operators give.

#include <memory>
#include <type_traits>

#include "Log.hpp"
#include "Promotion.hpp"
#include "StickyProxy.hpp"

namespace Quorvale {

template <class TPromotion, class T>
class StickyProxyPromotion : public StickyProxy<TPromotion, T>, public Promotion {
public:
    QUORVALE_TYPE("QuorvaleStickyProxyPromotion", StickyProxy<TPromotion, T>, Promotion)

    // Sets `enumerable` as the inner sequence and gives the view itself; wrapping again
    // re-points the same view.
    std::shared_ptr<Object> wrap(const std::shared_ptr<Object>& enumerable) override
    {
        auto sequence = std::dynamic_pointer_cast<Enumerable<T>>(enumerable);
        if (!detail::require(sequence != nullptr, "Quorvale::StickyProxyPromotion::wrap", "enumerable != NULL"))
            return nullptr;
        this->set_inner(std::move(sequence));
        return passthrough();
    }

    // A new view of the concrete class over `enumerable`; this view is unchanged.
    std::shared_ptr<TPromotion> adhere(std::shared_ptr<Enumerable<T>> enumerable) override
    {
        if (!detail::require(enumerable != nullptr, "Quorvale::StickyProxyPromotion::adhere", "enumerable != NULL"))
            return nullptr;
        auto view = std::make_shared<TPromotion>();
        view->set_inner(std::move(enumerable));
        return view;
    }

    std::shared_ptr<TPromotion> passthrough() override { return shared_from(static_cast<TPromotion*>(this)); }

protected:
    StickyProxyPromotion() = default;
};

} // namespace Quorvale
