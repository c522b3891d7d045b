#pragma once
// The series of elements that to_elements fills.

#include <memory>

#include "DataStructures/Series.hpp"
#include "Element.hpp"
#include "Elements.hpp"

namespace Quorvale {

class ElementSeries : public DataStructures::Series<std::shared_ptr<Element>>, public Elements {
public:
    QUORVALE_TYPE("QuorvaleElementSeries", DataStructures::Series<std::shared_ptr<Element>>, Elements)
    QUORVALE_STICKY_OPERATIONS(Elements, std::shared_ptr<Element>)

    ElementSeries();

    // `enumerable` as a sequence of elements: itself when it is one, else the view
    // registered for Elements, else an elements view over it. Never ends the process.
    std::shared_ptr<Elements> adhere(std::shared_ptr<Enumerable<std::shared_ptr<Element>>> enumerable) override;
};

} // namespace Quorvale
