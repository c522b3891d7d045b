#pragma once
// A two-way conversion, which may fail, between a native value and the form it takes among
// dynamic elements: materialise gives the native value that a form stands for, map_from
// the form of a native value.

#include "../Object.hpp"
#include "../Type.hpp"

namespace Quorvale::Mapping {

template <class TNative, class TElement> class Mapper : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleMappingMapper", Object)

    using native_type = TNative;
    using element_form_type = TElement;

    // The native value that `element` stands for; throws when there is none.
    virtual TNative materialise(const TElement& element) = 0;
    // The element form of `native`; throws when there is none.
    virtual TElement map_from(const TNative& native) = 0;

protected:
    Mapper() = default;
};

} // namespace Quorvale::Mapping
