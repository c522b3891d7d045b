#pragma once
// A factory that calls a delegate.

#include <memory>
#include <utility>

#include "Delegates.hpp"
#include "Factory.hpp"
#include "Log.hpp"

namespace Wendrift {

class DelegateFactory : public Factory {
public:
    QUORVALE_TYPE("WendriftDelegateFactory", Factory)

    explicit DelegateFactory(FactoryDelegate delegate) : delegate_(std::move(delegate)) {}

    // A factory over a delegate that gives instances of T; null for an empty delegate.
    template <ObjectClass T> static std::shared_ptr<DelegateFactory> typed(TypedFactoryDelegate<T> delegate)
    {
        if (!delegate)
            return nullptr;
        return std::make_shared<DelegateFactory>(
            [delegate = std::move(delegate)](const std::shared_ptr<Scope>& s) -> std::shared_ptr<Quorvale::Object> {
                if (!detail::require(s != nullptr, "Wendrift::DelegateFactory::typed", "s != NULL"))
                    return nullptr;
                return delegate(s);
            });
    }

    // What the delegate gives; its exception passes unchanged.
    std::shared_ptr<Quorvale::Object> create(const std::shared_ptr<Scope>& scope) override { return delegate_(scope); }

private:
    FactoryDelegate delegate_;
};

} // namespace Wendrift
