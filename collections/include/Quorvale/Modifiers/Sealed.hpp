#pragma once
// A forwarding view that hides the class of its source.

#include <memory>

#include "../Log.hpp"
#include "../Proxy.hpp"

namespace Quorvale::Modifiers {

template <class T> class Sealed : public Proxy<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersSealed", Proxy<T>)

    // `source` must be set; create() checks it.
    explicit Sealed(std::shared_ptr<Enumerable<T>> source) { this->set_inner(std::move(source)); }

    static std::shared_ptr<Sealed> create(std::shared_ptr<Enumerable<T>> source)
    {
        if (!detail::require(source != nullptr, "Quorvale::Modifiers::Sealed::create", "source != NULL"))
            return nullptr;
        return std::make_shared<Sealed>(std::move(source));
    }
};

} // namespace Quorvale::Modifiers
