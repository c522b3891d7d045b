#pragma once
// The builder that a mapping operation gives: it sets the null and undefined handling of
// the mapping just added, and is a builder too, whose operations act on the builder the
// chain started from (set_constructor gives that builder, not this one).

#include <memory>
#include <utility>

#include "../Object.hpp"
#include "Delegates.hpp"
#include "PropertyMapperBuilder.hpp"
#include "PropertyMapping.hpp"

namespace Quorvale::Mapping {

template <class T> class PropertyMappingBuilder : public PropertyMapperBuilder<T> {
public:
    QUORVALE_TYPE("QuorvaleMappingPropertyMappingBuilder", PropertyMapperBuilder<T>)

    // The builder of `mapping`, which `builder` holds.
    PropertyMappingBuilder(std::shared_ptr<PropertyMapperBuilder<T>> builder,
                           std::shared_ptr<PropertyMapping<T>> mapping)
        : PropertyMapperBuilder<T>(typename PropertyMapperBuilder<T>::Chained{}), inner_(std::move(builder)),
          mapping_(std::move(mapping))
    {
    }

    // When `predicate` holds for an object, map_from writes a null element for the property.
    std::shared_ptr<PropertyMappingBuilder> null_when(PropertyPredicate<T> predicate)
    {
        mapping_->null_check = std::move(predicate);
        return shared_from(this);
    }

    // When `predicate` holds for an object, map_from leaves the property out, also when
    // it is null.
    std::shared_ptr<PropertyMappingBuilder> undefined_when(PropertyPredicate<T> predicate)
    {
        mapping_->undefined_check = std::move(predicate);
        return shared_from(this);
    }

    // map_into calls `setter` for a null element instead of failing.
    std::shared_ptr<PropertyMappingBuilder> when_null(PropertyDefaultSetter<T> setter)
    {
        mapping_->null_setter = std::move(setter);
        return shared_from(this);
    }

    // map_into calls `setter` for a missing key instead of failing.
    std::shared_ptr<PropertyMappingBuilder> when_undefined(PropertyDefaultSetter<T> setter)
    {
        mapping_->undefined_setter = std::move(setter);
        return shared_from(this);
    }

protected:
    std::shared_ptr<PropertyMapperBuilder<T>> origin() override { return inner_; }

private:
    std::shared_ptr<PropertyMapperBuilder<T>> inner_;
    std::shared_ptr<PropertyMapping<T>> mapping_;
};

} // namespace Quorvale::Mapping
