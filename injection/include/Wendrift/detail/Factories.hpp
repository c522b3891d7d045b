#pragma once
// The factory that the registration operations choose: the delegate's, else the
// default constructor's.

#include <memory>
#include <type_traits>
#include <utility>

#include "../DelegateFactory.hpp"
#include "../ObjectFactory.hpp"

namespace Wendrift::detail {

// Null when there is no delegate and T cannot be default-constructed.
template <ObjectClass T> std::shared_ptr<Factory> make_factory(TypedFactoryDelegate<T> delegate)
{
    if constexpr (std::is_default_constructible_v<T>) {
        if (!delegate)
            return ObjectFactory::of<T>();
    }
    return DelegateFactory::typed<T>(std::move(delegate));
}

} // namespace Wendrift::detail
