#pragma once
// A typed view over a sequence: asked whether it can present a sequence of a given
// element type, and told to present one.

#include <memory>

#include "Object.hpp"
#include "Type.hpp"

namespace Quorvale {

class Promotion : public virtual Object {
public:
    QUORVALE_TYPE("QuorvalePromotion", Object)

    // Whether the view can present a sequence whose element type is `element_type`.
    virtual bool can_wrap(const Type& element_type) = 0;
    // Presents `enumerable` (a sequence); gives the view over it.
    virtual std::shared_ptr<Object> wrap(const std::shared_ptr<Object>& enumerable) = 0;
};

} // namespace Quorvale
