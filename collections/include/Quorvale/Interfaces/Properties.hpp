#pragma once
// A map from text keys to dynamic elements: the property collections of the system.

#include <memory>
#include <string>

#include "../Element.hpp"
#include "../NativeElement.hpp"
#include "Associative.hpp"

namespace Quorvale {

class Properties : public virtual Associative<std::string, std::shared_ptr<Element>> {
public:
    QUORVALE_TYPE("QuorvaleProperties", Associative<std::string, std::shared_ptr<Element>>)

    // Stores a copy of `value` under `key`, wrapped in a native element of T.
    // An implementer that cannot represent the value throws ElementError.
    template <class T> void set_native(const std::string& key, const T& value)
    {
        set_native_element(key, std::make_shared<NativeElement<T>>(value));
    }

protected:
    // Stores the native element that set_native made; implementers that keep another
    // form read the value back through the element's conversions.
    virtual void set_native_element(const std::string& key, const std::shared_ptr<Element>& element) = 0;
};

} // namespace Quorvale
