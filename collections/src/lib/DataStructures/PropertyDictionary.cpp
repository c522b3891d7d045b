/*
 * Default-constructs a property dictionary and stores native elements under a key through its set
 * method.
 */
#include "Quorvale/Quorvale.hpp"

namespace Quorvale::DataStructures {

PropertyDictionary::PropertyDictionary() = default;

void PropertyDictionary::set_native_element(const std::string& key, const std::shared_ptr<Element>& element)
{
    set(key, element);
}

} // namespace Quorvale::DataStructures
