#pragma once
// The conversion of a sequence into dynamic elements.

#include <memory>

#include "../Enumerable.hpp"
#include "../NativeElement.hpp"
#include "../detail/Dependent.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale {

template <class T> std::shared_ptr<Elements> Enumerable<T>::to_elements()
{
    // The element series is not a template: it is complete only where this is instantiated.
    using Series = detail::dependent_t<T, ElementSeries>;
    auto series = std::make_shared<Series>();
    if constexpr (detail::object_implements_v<T, Element>)
        iterate([&](const T& element) { series->add(element); });
    else
        iterate([&](const T& item) { series->add(std::make_shared<NativeElement<T>>(item)); });
    return series;
}

} // namespace Quorvale
