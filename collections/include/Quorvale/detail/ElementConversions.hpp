#pragma once
// The conversions of a sequence of elements into their values, shared by the element
// views: `function` names the view's operation in the precondition log line.

#include <memory>
#include <utility>

#include "../Enumerable.hpp"
#include "../Log.hpp"

namespace Quorvale::detail {

// Lazily, the value of each element that converts to T, as T; the others are left out.
template <class T, class ElementPtr>
std::shared_ptr<Enumerable<T>> convertible_elements_as(Enumerable<ElementPtr>& elements, const char* function)
{
    return elements.template select_where<T>([function](const ElementPtr& element, T& value) {
        if (!require(element != nullptr, function, "element != NULL"))
            return false;
        auto converted = element->template try_get_as<T>();
        if (converted)
            value = std::move(*converted);
        return converted.has_value();
    });
}

// Lazily, every element as T; an element that does not convert ends the process when it
// is reached.
template <class T, class ElementPtr>
std::shared_ptr<Enumerable<T>> asserted_elements_as(Enumerable<ElementPtr>& elements, const char* function)
{
    return elements.template select<T>([function](const ElementPtr& element) -> T {
        if (!require(element != nullptr, function, "element != NULL"))
            return T{};
        return element->template assert_as<T>();
    });
}

} // namespace Quorvale::detail
