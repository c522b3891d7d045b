#pragma once
// The builder that a mapping operation gives: it sets the null and undefined handling of
// the mapping just added, and is a builder too, whose operations act on the builder the
// chain started from (set_constructor gives that builder, not this one).

#include <memory>
#include <utility>

#include "../Log.hpp"
#include "../Object.hpp"
#include "Delegates.hpp"
#include "PropertyMapperBuilder.hpp"
#include "PropertyMapping.hpp"

namespace Quorvale::Mapping {

template <class T> class PropertyMappingBuilder : public PropertyMapperBuilder<T> {
public:
    QUORVALE_TYPE("QuorvaleMappingPropertyMappingBuilder", PropertyMapperBuilder<T>)

    // The builder of `mapping`, which `builder` holds. Made without either, it logs a
    // critical for each; its setters then log that the mapping is missing, and its builder
    // operations that the builder is, and give nothing.
    PropertyMappingBuilder(std::shared_ptr<PropertyMapperBuilder<T>> builder,
                           std::shared_ptr<PropertyMapping<T>> mapping)
        : PropertyMapperBuilder<T>(typename PropertyMapperBuilder<T>::Chained{}), inner_(std::move(builder)),
          mapping_(std::move(mapping))
    {
        constexpr const char* function = "Quorvale::Mapping::PropertyMappingBuilder::PropertyMappingBuilder";
        detail::require(inner_ != nullptr, function, "builder != NULL");
        detail::require(mapping_ != nullptr, function, "mapping != NULL");
    }

    // When `predicate` holds for an object, map_from writes a null element for the property.
    std::shared_ptr<PropertyMappingBuilder> null_when(PropertyPredicate<T> predicate)
    {
        return set("Quorvale::Mapping::PropertyMappingBuilder::null_when", &PropertyMapping<T>::null_check,
                   std::move(predicate));
    }

    // When `predicate` holds for an object, map_from leaves the property out, also when
    // it is null.
    std::shared_ptr<PropertyMappingBuilder> undefined_when(PropertyPredicate<T> predicate)
    {
        return set("Quorvale::Mapping::PropertyMappingBuilder::undefined_when", &PropertyMapping<T>::undefined_check,
                   std::move(predicate));
    }

    // map_into calls `setter` for a null element instead of failing.
    std::shared_ptr<PropertyMappingBuilder> when_null(PropertyDefaultSetter<T> setter)
    {
        return set("Quorvale::Mapping::PropertyMappingBuilder::when_null", &PropertyMapping<T>::null_setter,
                   std::move(setter));
    }

    // map_into calls `setter` for a missing key instead of failing.
    std::shared_ptr<PropertyMappingBuilder> when_undefined(PropertyDefaultSetter<T> setter)
    {
        return set("Quorvale::Mapping::PropertyMappingBuilder::when_undefined", &PropertyMapping<T>::undefined_setter,
                   std::move(setter));
    }

protected:
    std::shared_ptr<PropertyMapperBuilder<T>> origin() override { return inner_; }

private:
    template <class Field, class Value>
    std::shared_ptr<PropertyMappingBuilder> set(const char* function, Field PropertyMapping<T>::*field, Value value)
    {
        if (!detail::require(mapping_ != nullptr, function, "mapping != NULL"))
            return nullptr;
        (*mapping_).*field = std::move(value);
        return shared_from(this);
    }

    std::shared_ptr<PropertyMapperBuilder<T>> inner_;
    std::shared_ptr<PropertyMapping<T>> mapping_;
};

} // namespace Quorvale::Mapping
