#pragma once
// The dictionary from text keys to dynamic elements: the library's property collection.

#include <memory>
#include <string>

#include "../Element.hpp"
#include "../Interfaces/Properties.hpp"
#include "Dictionary.hpp"

namespace Quorvale::DataStructures {

class PropertyDictionary : public Dictionary<std::string, std::shared_ptr<Element>>, public virtual Properties {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresPropertyDictionary", Dictionary<std::string, std::shared_ptr<Element>>,
                  Properties)

    PropertyDictionary();

protected:
    void set_native_element(const std::string& key, const std::shared_ptr<Element>& element) override;
};

} // namespace Quorvale::DataStructures
