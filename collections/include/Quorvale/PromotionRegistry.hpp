#pragma once
// The process-wide map from a requested view type (as a rule an interface) to the class
// that implements it. Libraries fill it while they load; afterwards it is only read.

#include <functional>
#include <memory>
#include <optional>

#include "Object.hpp"
#include "Type.hpp"

namespace Quorvale {

using PromotionFactory = std::function<std::shared_ptr<Object>()>;

struct PromotionEntry {
    const Type* type;         // the class that implements the requested type
    PromotionFactory create;  // makes an instance of it with no inner sequence
};

// Sets the entry of `generic`; registering a type again replaces its class.
void register_promotion(const Type& generic, const Type& promotion, PromotionFactory create);

template <class Generic, class View> void register_promotion()
{
    register_promotion(type_of<Generic>(), type_of<View>(),
                       [] { return std::static_pointer_cast<Object>(std::make_shared<View>()); });
}

// The entry registered for exactly `requested` (no derivation is considered), if any.
std::optional<PromotionEntry> resolve_promotion(const Type& requested);

} // namespace Quorvale
