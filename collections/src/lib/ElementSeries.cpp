#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

ElementSeries::ElementSeries() = default;

std::shared_ptr<Elements> ElementSeries::adhere(std::shared_ptr<Enumerable<std::shared_ptr<Element>>> enumerable)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::ElementSeries::adhere", "enumerable != NULL"))
        return nullptr;
    if (auto* elements = dynamic_cast<Elements*>(enumerable.get()))
        return std::shared_ptr<Elements>(enumerable, elements);
    // A library may register its own view for Elements; without one the library's view
    // presents the result, so that no type-keeping operator fails.
    if (resolve_promotion(type_of<Elements>()))
        return enumerable->promote_to<Elements>();
    return std::make_shared<ElementsView>(std::move(enumerable));
}

} // namespace Quorvale
