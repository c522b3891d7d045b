/*
 * A promotion that lets a sequence of JSON elements be treated as JsonElements. can_wrap accepts
 * element types that are JsonElement. wrap and adhere store the sequence as the inner one and hand
 * back the promoted view. A static object registers the promotion when the library loads.
 */
#include "Quorvale/Json/JsonElementsPromotionImplementation.hpp"

#include "Quorvale/Json/Log.hpp"

namespace Quorvale::Json {

JsonElementsPromotionImplementation::JsonElementsPromotionImplementation() = default;

bool JsonElementsPromotionImplementation::can_wrap(const Type& elements)
{
    return elements.is_a(type_of<JsonElement>());
}

std::shared_ptr<Object> JsonElementsPromotionImplementation::wrap(const std::shared_ptr<Object>& enumerable)
{
    auto sequence = std::dynamic_pointer_cast<Enumerable<JsonElementPtr>>(enumerable);
    if (!detail::require(sequence != nullptr, "Quorvale::Json::JsonElementsPromotionImplementation::wrap",
                         "enumerable != NULL"))
        return nullptr;
    // wrap reuses this instance, so the view it returns reads whichever sequence was set last.
    set_inner(std::move(sequence));
    return passthrough();
}

std::shared_ptr<JsonElements>
JsonElementsPromotionImplementation::adhere(std::shared_ptr<Enumerable<JsonElementPtr>> enumerable)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::Json::JsonElementsPromotionImplementation::adhere",
                         "enumerable != NULL"))
        return nullptr;
    auto view = std::make_shared<JsonElementsPromotionImplementation>();
    view->set_inner(std::move(enumerable));
    return view;
}

std::shared_ptr<JsonElements> JsonElementsPromotionImplementation::passthrough()
{
    return shared_from(static_cast<JsonElements*>(this));
}

namespace {

// The library's only registration, made by the dynamic loader's run of static
// initialisers when the library loads, before main.
struct JsonPromotions {
    JsonPromotions() { register_promotion<JsonElements, JsonElementsPromotionImplementation>(); }
};

const JsonPromotions register_promotions;

} // namespace

} // namespace Quorvale::Json
