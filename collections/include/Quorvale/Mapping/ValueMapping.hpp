#pragma once
// One pair of a value mapper: a native value and the element value that stands for it.

#include <utility>

#include "../Object.hpp"
#include "../Type.hpp"

namespace Quorvale::Mapping {

template <class TNative, class TElement> class ValueMapping : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleMappingValueMapping", Object)

    // An empty pair: both values default.
    ValueMapping() = default;

    const TNative& get_native() const { return native_; }
    void set_native(TNative native) { native_ = std::move(native); }
    const TElement& get_element() const { return element_; }
    void set_element(TElement element) { element_ = std::move(element); }

private:
    TNative native_{};
    TElement element_{};
};

} // namespace Quorvale::Mapping
