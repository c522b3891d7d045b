#pragma once
// A forwarding view that hides the class of its source.

#include <memory>

#include "../Proxy.hpp"

namespace Quorvale::Modifiers {

template <class T> class Sealed : public Proxy<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersSealed", Proxy<T>)

    explicit Sealed(std::shared_ptr<Enumerable<T>> source)
    {
        if (detail::require(source != nullptr, "Quorvale::Modifiers::Sealed::Sealed", "source != NULL"))
            this->set_inner(std::move(source));
    }
};

} // namespace Quorvale::Modifiers
