#pragma once
// A factory that calls a delegate.

#include <memory>
#include <utility>

#include "Delegates.hpp"
#include "Factory.hpp"
#include "Log.hpp"

namespace Wendrift {

namespace detail {
template <class T> class TypedDelegateFactory;
}

class DelegateFactory : public Factory {
public:
    QUORVALE_TYPE("WendriftDelegateFactory", Factory)

    explicit DelegateFactory(FactoryDelegate delegate) : delegate_(std::move(delegate)) {}

    // A factory over a delegate that gives instances of T; null for an empty delegate.
    template <ObjectClass T> static std::shared_ptr<DelegateFactory> typed(TypedFactoryDelegate<T> delegate)
    {
        if (!delegate)
            return nullptr;
        return std::make_shared<detail::TypedDelegateFactory<T>>(std::move(delegate));
    }

    // What the delegate gives; its exception passes unchanged.
    std::shared_ptr<Quorvale::Object> create(const std::shared_ptr<Scope>& scope) override { return delegate_(scope); }

private:
    FactoryDelegate delegate_;
};

namespace detail {

// The factory of DelegateFactory::typed: it calls the typed delegate itself rather than
// through a second, untyped one, since request scopes make one for every request.
template <class T> class TypedDelegateFactory final : public DelegateFactory {
public:
    explicit TypedDelegateFactory(TypedFactoryDelegate<T> delegate)
        : DelegateFactory(nullptr), typed_delegate_(std::move(delegate))
    {
    }

    std::shared_ptr<Quorvale::Object> create(const std::shared_ptr<Scope>& scope) override
    {
        if (!detail::require(scope != nullptr, "Wendrift::DelegateFactory::typed", "s != NULL"))
            return nullptr;
        return typed_delegate_(scope);
    }

private:
    TypedFactoryDelegate<T> typed_delegate_;
};

} // namespace detail

} // namespace Wendrift
