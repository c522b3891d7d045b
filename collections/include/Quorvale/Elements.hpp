#pragma once
// A sequence of dynamic elements, with typed extraction. Its type-keeping operators give
// sequences of elements again.

#include <memory>
#include <utility>

#include "Element.hpp"
#include "Enumerable.hpp"
#include "Log.hpp"
#include "Sticky.hpp"
#include "detail/ElementConversions.hpp"

namespace Quorvale {

class Elements : public virtual Enumerable<std::shared_ptr<Element>>, public Sticky<Elements, std::shared_ptr<Element>> {
public:
    QUORVALE_TYPE("QuorvaleElements", Enumerable<std::shared_ptr<Element>>)
    QUORVALE_STICKY_OPERATIONS(Elements, std::shared_ptr<Element>)

    // Lazily, the value of each element that converts to T, as T; the others are left out.
    template <class T> std::shared_ptr<Enumerable<T>> elements_as()
    {
        return detail::convertible_elements_as<T>(*this, "Quorvale::Elements::elements_as");
    }

    // Lazily, every element as T; an element that does not convert ends the process when
    // it is reached.
    template <class T> std::shared_ptr<Enumerable<T>> assert_elements_as()
    {
        return detail::asserted_elements_as<T>(*this, "Quorvale::Elements::assert_elements_as");
    }

protected:
    Elements() = default;
};

} // namespace Quorvale
