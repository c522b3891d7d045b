#pragma once
// The mapper between objects of T and property collections: each property mapping, in the
// order in which it was added, reads one named property into the collection (map_from) or
// writes it from the collection into an object (map_into, materialise). Build one with a
// PropertyMapperBuilder, or once per configure function with build_for.

#include <memory>
#include <string>
#include <utility>

#include "../DataStructures/PropertyDictionary.hpp"
#include "../Element.hpp"
#include "../Errors.hpp"
#include "../Interfaces/Properties.hpp"
#include "../Interfaces/ReadOnlyAssociative.hpp"
#include "../Log.hpp"
#include "../NullElement.hpp"
#include "../Once.hpp"
#include "../detail/PropertyMappingList.hpp"
#include "Delegates.hpp"
#include "Mapper.hpp"
#include "PropertyMapping.hpp"

namespace Quorvale::Mapping {

template <class T> class PropertyMapper : public Mapper<std::shared_ptr<T>, std::shared_ptr<Properties>> {
public:
    using Mappings = detail::PropertyMappingList<T>;
    using PropertySource = std::shared_ptr<ReadOnlyAssociative<std::string, std::shared_ptr<Element>>>;

    QUORVALE_TYPE("QuorvaleMappingPropertyMapper", Mapper<std::shared_ptr<T>, std::shared_ptr<Properties>>)

    // A mapper that runs `mappings`, a list it shares with the builder that made it (so
    // mappings added there later take effect here too), and creates the objects that
    // materialise fills with `constructor`. Without a constructor it can still map an
    // object both ways, but not materialise one.
    PropertyMapper(std::shared_ptr<Mappings> mappings, ObjectConstructor<T> constructor)
        : mappings_(std::move(mappings)), constructor_(std::move(constructor))
    {
        if (!detail::require(mappings_ != nullptr, "Quorvale::Mapping::PropertyMapper::PropertyMapper",
                             "mappings != NULL"))
            mappings_ = std::make_shared<Mappings>();
    }

    // Writes `properties` into `object`, mapping by mapping. A missing key runs the
    // mapping's undefined setter, else fails with IndexError KEY_NOT_FOUND; a null element
    // runs its null setter, else fails with ElementError INVALID_CONVERSION; any other
    // element goes to its setter, whose errors pass on. The first failure ends the call,
    // and what earlier mappings wrote stays. Keys that no mapping names are ignored.
    void map_into(T& object, const PropertySource& properties)
    {
        if (!detail::require(properties != nullptr, "Quorvale::Mapping::PropertyMapper::map_into",
                             "properties != NULL"))
            return;
        for (const auto& mapping : mappings_->snapshot()) {
            if (!properties->has(mapping->name)) {
                if (!mapping->undefined_setter)
                    throw IndexError(IndexError::Code::KEY_NOT_FOUND,
                                     failure(*mapping, "an undefined setter and no matching property was found"));
                mapping->undefined_setter(object);
                continue;
            }
            auto element = properties->get(mapping->name);
            if (element && element->is_null()) {
                if (!mapping->null_setter)
                    throw ElementError(ElementError::Code::INVALID_CONVERSION,
                                       failure(*mapping, "a null setter and a null value was found"));
                mapping->null_setter(object);
                continue;
            }
            mapping->setter(object, element);
        }
    }

    // A new object filled from `properties` by map_into; what map_into throws passes on and
    // the object is dropped.
    std::shared_ptr<T> materialise(const std::shared_ptr<Properties>& properties) override
    {
        if (!detail::require(properties != nullptr, "Quorvale::Mapping::PropertyMapper::materialise",
                             "properties != NULL") ||
            !detail::require(static_cast<bool>(constructor_), "Quorvale::Mapping::PropertyMapper::materialise",
                             "constructor != NULL"))
            return nullptr;
        auto object = constructor_();
        if (!detail::require(object != nullptr, "Quorvale::Mapping::PropertyMapper::materialise", "object != NULL"))
            return nullptr;
        map_into(*object, properties);
        return object;
    }

    // A new property dictionary of the object's properties. A mapping whose undefined check
    // holds writes nothing, else one whose null check holds writes a null element, else its
    // getter's element is written; a later mapping of the same name replaces an earlier
    // one. A getter's error passes on.
    std::shared_ptr<Properties> map_from(const std::shared_ptr<T>& object) override
    {
        if (!detail::require(object != nullptr, "Quorvale::Mapping::PropertyMapper::map_from", "object != NULL"))
            return nullptr;
        auto properties = std::make_shared<DataStructures::PropertyDictionary>();
        for (const auto& mapping : mappings_->snapshot()) {
            if (mapping->undefined_check && mapping->undefined_check(*object))
                continue;
            if (mapping->null_check && mapping->null_check(*object))
                properties->set(mapping->name, std::make_shared<NullElement>());
            else
                properties->set(mapping->name, mapping->getter(*object));
        }
        return properties;
    }

    // The mapper that `configure` describes, called as configure(PropertyMapperBuilder<T>&)
    // on a new builder: built on the first call for this configure callable and T, and the
    // same mapper on every later call, for the life of the process. `configure` may use
    // build_for for the mappers of nested types, never for its own.
    template <class F> static std::shared_ptr<PropertyMapper> build_for(F configure)
    {
        auto build = [&configure] {
            auto builder = std::make_shared<PropertyMapperBuilder<T>>();
            configure(*builder);
            return builder->build();
        };
        return detail::cached_once<std::shared_ptr<PropertyMapper>>(
            detail::OnceKey::of_callable<std::shared_ptr<PropertyMapper>>(configure), build);
    }

private:
    static std::string failure(const PropertyMapping<T>& mapping, const char* lacking)
    {
        return "Failed to map into " + type_of<T>().name() + ": Property \"" + mapping.name + "\" does not have " +
               lacking;
    }

    std::shared_ptr<Mappings> mappings_;
    ObjectConstructor<T> constructor_;
};

} // namespace Quorvale::Mapping
