#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

bool BinaryDataPromotionImplementation::can_wrap(const Type& elements)
{
    return elements.is_a(type_of<uint8_t>());
}

std::shared_ptr<Object> BinaryDataPromotionImplementation::wrap(const std::shared_ptr<Object>& enumerable)
{
    auto sequence = std::dynamic_pointer_cast<Enumerable<uint8_t>>(enumerable);
    if (!detail::require(sequence != nullptr, "Quorvale::BinaryDataPromotionImplementation::wrap", "enumerable != NULL"))
        return nullptr;
    set_inner(std::move(sequence));
    return passthrough();
}

std::shared_ptr<BinaryData> BinaryDataPromotionImplementation::adhere(std::shared_ptr<Enumerable<uint8_t>> enumerable)
{
    if (!detail::require(enumerable != nullptr, "Quorvale::BinaryDataPromotionImplementation::adhere",
                         "enumerable != NULL"))
        return nullptr;
    auto view = std::make_shared<BinaryDataPromotionImplementation>();
    view->set_inner(std::move(enumerable));
    return view;
}

std::shared_ptr<BinaryData> BinaryDataPromotionImplementation::passthrough()
{
    return shared_from(static_cast<BinaryData*>(this));
}

namespace {

// The library's only registration, made by the dynamic loader's run of static
// initialisers, so the registry is complete before main and is only read afterwards.
struct InternalPromotions {
    InternalPromotions() { register_promotion<BinaryData, BinaryDataPromotionImplementation>(); }
};

const InternalPromotions register_internal_promotions;

} // namespace

} // namespace Quorvale
