#pragma once
// The JSON elements view: a forwarding sequence that presents any sequence of JSON
// elements as JsonElements. The library registers it, while it loads, as the class behind
// promoting a sequence to JsonElements.

#include <memory>

#include <Quorvale/Quorvale.hpp>

#include "JsonElements.hpp"

namespace Quorvale::Json {

class JsonElementsPromotionImplementation : public Proxy<JsonElementPtr>, public Promotion, public JsonElements {
public:
    QUORVALE_TYPE("QuorvaleJsonJsonElementsPromotionImplementation", Proxy<JsonElementPtr>, Promotion, JsonElements)
    QUORVALE_STICKY_OPERATIONS(JsonElements, JsonElementPtr)

    // A view with no inner sequence yet.
    JsonElementsPromotionImplementation();

    // True for JsonElement and classes derived from it.
    bool can_wrap(const Type& elements) override;
    // Sets `enumerable` as the inner sequence and gives the view itself.
    std::shared_ptr<Object> wrap(const std::shared_ptr<Object>& enumerable) override;
    // A new view over `enumerable`; this view is unchanged.
    std::shared_ptr<JsonElements> adhere(std::shared_ptr<Enumerable<JsonElementPtr>> enumerable) override;
    // The view itself.
    std::shared_ptr<JsonElements> passthrough() override;
};

} // namespace Quorvale::Json
