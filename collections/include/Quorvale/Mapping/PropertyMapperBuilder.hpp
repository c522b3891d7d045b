#pragma once
// Describes a property mapper of T one named property at a time. Each mapping operation
// adds a mapping and gives a PropertyMappingBuilder for it, through which the null and
// undefined handling of that mapping is set and the next mapping added, so that a whole
// mapper is one chain of calls:
//
//     auto mapper = std::make_shared<PropertyMapperBuilder<Person>>()
//         ->map("name", [](Person& p) { return p.name; }, [](Person& p, const std::string& v) { p.name = v; })
//         ->map("age", [](Person& p) { return p.age; }, [](Person& p, int v) { p.age = v; })
//         ->build();
//
// Getters receive the object and give the property's value; setters receive the object and
// a value, lent for the call. Either may throw: the mapper passes the error on.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "../DataStructures/Series.hpp"
#include "../Element.hpp"
#include "../Elements.hpp"
#include "../Enumerable.hpp"
#include "../Log.hpp"
#include "../NativeElement.hpp"
#include "../Object.hpp"
#include "../Promotions/Attempts.hpp"
#include "../detail/Deduce.hpp"
#include "../detail/ElementTraits.hpp"
#include "../detail/PropertyMappingList.hpp"
#include "Delegates.hpp"
#include "Mapper.hpp"
#include "PropertyMapper.hpp"
#include "PropertyMapping.hpp"

namespace Quorvale {

namespace detail {

// `Given`, or the type of what Getter gives for an object of T.
template <class Given, class Getter, class T> struct PropertyValue {
    using type = Given;
};
template <class Getter, class T> struct PropertyValue<Deduced, Getter, T> {
    using type = std::decay_t<std::invoke_result_t<Getter&, T&>>;
};

// `Given`, or the element type of the sequence (held by a shared pointer) that Getter gives.
template <class Given, class Getter, class T> struct PropertyItem {
    using type = Given;
};
template <class Getter, class T> struct PropertyItem<Deduced, Getter, T> {
    using type = sequence_element_t<pointee_t<std::decay_t<std::invoke_result_t<Getter&, T&>>>>;
};

} // namespace detail

namespace Mapping {

template <class T> class PropertyMapperBuilder : public virtual Object {
public:
    using MappingBuilder = std::shared_ptr<PropertyMappingBuilder<T>>;

    QUORVALE_TYPE("QuorvaleMappingPropertyMapperBuilder", Object)

    // An empty builder, to be created with std::make_shared. Its mappers create objects
    // with std::make_shared<T>() when T can be default-constructed; set_constructor gives
    // them another way.
    PropertyMapperBuilder() : mappings_(std::make_shared<detail::PropertyMappingList<T>>())
    {
        if constexpr (std::is_default_constructible_v<T>)
            constructor_ = [] { return std::make_shared<T>(); };
    }

    // A property of type TProp (by default what the getter gives). map_from stores the
    // getter's value in a native element of TProp; map_into gives the setter the element's
    // value as TProp, or fails with ElementError INVALID_CONVERSION when it holds another
    // type. When TProp is an element class, elements pass through unchanged: the getter's
    // element is stored, and the setter gets the collection's element as it is (as a
    // std::shared_ptr<Element>).
    template <class TProp = detail::Deduced, class Getter, class Setter>
    MappingBuilder map(std::string name, Getter getter, Setter setter)
    {
        using Prop = typename detail::PropertyValue<TProp, Getter, T>::type;
        auto mapping = new_mapping(std::move(name));
        if constexpr (detail::object_implements_v<Prop, Element>) {
            mapping->getter = std::move(getter);
            mapping->setter = std::move(setter);
        } else {
            mapping->getter = [getter = std::move(getter)](T& object) mutable -> std::shared_ptr<Element> {
                return std::make_shared<NativeElement<Prop>>(getter(object));
            };
            mapping->setter = [setter = std::move(setter)](T& object, const std::shared_ptr<Element>& element) mutable {
                if (detail::require(element != nullptr, "Quorvale::Mapping::PropertyMapperBuilder::map", "d != NULL"))
                    setter(object, element->template as<Prop>());
            };
        }
        return add("Quorvale::Mapping::PropertyMapperBuilder::map", std::move(mapping));
    }

    // A property whose value, a native value of `mapper` (a Mapper), is stored as its
    // element form: map_from stores mapper->map_from(value) in a native element, map_into
    // gives the setter mapper->materialise(form). The mapper's errors, and an ElementError
    // when the element does not hold the form, pass on.
    template <class Getter, class Setter, class M>
    MappingBuilder map_with(std::string name, Getter getter, Setter setter, std::shared_ptr<M> mapper)
    {
        return add_with("Quorvale::Mapping::PropertyMapperBuilder::map_with", std::move(name), std::move(getter),
                        std::move(setter), std::move(mapper));
    }

    // map_with through the property mapper of a nested object class: the property's element
    // holds the nested object's property collection.
    template <class Getter, class Setter, class TObj>
    MappingBuilder map_properties_with(std::string name, Getter getter, Setter setter,
                                       std::shared_ptr<PropertyMapper<TObj>> mapper)
    {
        return add_with("Quorvale::Mapping::PropertyMapperBuilder::map_properties_with", std::move(name),
                        std::move(getter), std::move(setter), std::move(mapper));
    }

    // A property that is a sequence of TObj (by default the element type of the sequence
    // the getter gives). map_from reads the whole sequence into an element series, held by
    // a native element of Elements; map_into gives the setter, lazily, the values of the
    // elements that hold a TObj. A null sequence is stored as an element holding nothing,
    // which gives the setter a null sequence.
    template <class TObj = detail::Deduced, class Getter, class Setter>
    MappingBuilder map_many(std::string name, Getter getter, Setter setter)
    {
        using Item = typename detail::PropertyItem<TObj, Getter, T>::type;
        auto mapping = new_mapping(std::move(name));
        mapping->getter = [getter = std::move(getter)](T& object) mutable -> std::shared_ptr<Element> {
            auto sequence = getter(object);
            return elements_element(sequence ? sequence->to_elements() : nullptr);
        };
        mapping->setter = [setter = std::move(setter)](T& object, const std::shared_ptr<Element>& element) mutable {
            if (!detail::require(element != nullptr, "Quorvale::Mapping::PropertyMapperBuilder::map_many", "d != NULL"))
                return;
            auto elements = element->template as<std::shared_ptr<Elements>>();
            setter(object, elements ? elements->template elements_as<Item>() : std::shared_ptr<Enumerable<Item>>());
        };
        return add("Quorvale::Mapping::PropertyMapperBuilder::map_many", std::move(mapping));
    }

    // A property that is a sequence of the native values of `mapper` (a Mapper), stored as
    // an element series of their element forms. map_from maps every item and fails with
    // the first item's error; map_into materialises every form (elements that hold another
    // type are left out) into a series and gives the setter its sealed view, and on the
    // first failure passes the error on without calling the setter. A null sequence is
    // stored as an element holding nothing, which gives the setter a null sequence.
    template <class Getter, class Setter, class M>
    MappingBuilder map_many_with(std::string name, Getter getter, Setter setter, std::shared_ptr<M> mapper)
    {
        return add_many_with("Quorvale::Mapping::PropertyMapperBuilder::map_many_with", std::move(name),
                             std::move(getter), std::move(setter), std::move(mapper));
    }

    // map_many_with through the property mapper of a nested object class: the property's
    // element series holds the property collections of the objects.
    template <class Getter, class Setter, class TObj>
    MappingBuilder map_property_groups_with(std::string name, Getter getter, Setter setter,
                                            std::shared_ptr<PropertyMapper<TObj>> mapper)
    {
        return add_many_with("Quorvale::Mapping::PropertyMapperBuilder::map_property_groups_with", std::move(name),
                             std::move(getter), std::move(setter), std::move(mapper));
    }

    // Replaces the way the built mappers create the object that materialise fills; gives
    // the builder that the chain started from.
    std::shared_ptr<PropertyMapperBuilder> set_constructor(ObjectConstructor<T> constructor)
    {
        auto builder = origin_of("Quorvale::Mapping::PropertyMapperBuilder::set_constructor");
        if (builder)
            builder->constructor_ = std::move(constructor);
        return builder;
    }

    // A new mapper over this builder's mappings: the list is shared, so mappings added
    // later take effect in every mapper built from the builder.
    std::shared_ptr<PropertyMapper<T>> build()
    {
        auto builder = origin_of("Quorvale::Mapping::PropertyMapperBuilder::build");
        return builder ? std::make_shared<PropertyMapper<T>>(builder->mappings_, builder->constructor_) : nullptr;
    }

protected:
    // The state of a mapping builder, which acts on the builder it came from.
    struct Chained {};
    explicit PropertyMapperBuilder(Chained) {}

    // The builder that the operations act on: this one, or a mapping builder's origin
    // (null for a mapping builder made without one).
    virtual std::shared_ptr<PropertyMapperBuilder> origin() { return shared_from(this); }

private:
    // origin(), logging a missing one as a call of `function` on no builder.
    std::shared_ptr<PropertyMapperBuilder> origin_of(const char* function)
    {
        auto builder = origin();
        detail::require(builder != nullptr, function, "self != NULL");
        return builder;
    }

    std::shared_ptr<PropertyMapping<T>> new_mapping(std::string name)
    {
        auto mapping = std::make_shared<PropertyMapping<T>>();
        mapping->name = std::move(name);
        return mapping;
    }

    MappingBuilder add(const char* function, std::shared_ptr<PropertyMapping<T>> mapping)
    {
        auto builder = origin_of(function);
        if (!builder)
            return nullptr;
        builder->mappings_->add(mapping);
        return std::make_shared<PropertyMappingBuilder<T>>(std::move(builder), std::move(mapping));
    }

    template <class Getter, class Setter, class M>
    MappingBuilder add_with(const char* function, std::string name, Getter getter, Setter setter,
                            std::shared_ptr<M> mapper)
    {
        using Native = typename M::native_type;
        using Form = typename M::element_form_type;
        if (!detail::require(mapper != nullptr, function, "mapper != NULL"))
            return nullptr;
        std::shared_ptr<Mapper<Native, Form>> through = std::move(mapper);
        auto mapping = new_mapping(std::move(name));
        mapping->getter = [getter = std::move(getter), through](T& object) mutable -> std::shared_ptr<Element> {
            return std::make_shared<NativeElement<Form>>(through->map_from(getter(object)));
        };
        mapping->setter = [setter = std::move(setter), through, function](
                              T& object, const std::shared_ptr<Element>& element) mutable {
            if (detail::require(element != nullptr, function, "d != NULL"))
                setter(object, through->materialise(element->template as<Form>()));
        };
        return add(function, std::move(mapping));
    }

    template <class Getter, class Setter, class M>
    MappingBuilder add_many_with(const char* function, std::string name, Getter getter, Setter setter,
                                 std::shared_ptr<M> mapper)
    {
        using Native = typename M::native_type;
        using Form = typename M::element_form_type;
        if (!detail::require(mapper != nullptr, function, "mapper != NULL"))
            return nullptr;
        std::shared_ptr<Mapper<Native, Form>> through = std::move(mapper);
        auto mapping = new_mapping(std::move(name));
        mapping->getter = [getter = std::move(getter), through](T& object) mutable -> std::shared_ptr<Element> {
            auto sequence = getter(object);
            if (!sequence)
                return elements_element(nullptr);
            auto forms = sequence->template attempt_select<Form>(
                [through](const Native& item) { return through->map_from(item); });
            return elements_element(forms->to_elements());
        };
        mapping->setter = [setter = std::move(setter), through, function](
                              T& object, const std::shared_ptr<Element>& element) mutable {
            if (!detail::require(element != nullptr, function, "d != NULL"))
                return;
            auto elements = element->template as<std::shared_ptr<Elements>>();
            if (!elements) {
                setter(object, std::shared_ptr<Enumerable<Native>>());
                return;
            }
            auto natives = std::make_shared<DataStructures::Series<Native>>();
            elements->template elements_as<Form>()->iterate(
                [&](const Form& form) { natives->add(through->materialise(form)); });
            setter(object, natives->seal());
        };
        return add(function, std::move(mapping));
    }

    static std::shared_ptr<Element> elements_element(std::shared_ptr<Elements> elements)
    {
        return std::make_shared<NativeElement<std::shared_ptr<Elements>>>(std::move(elements));
    }

    std::shared_ptr<detail::PropertyMappingList<T>> mappings_;
    ObjectConstructor<T> constructor_;
};

} // namespace Mapping

} // namespace Quorvale
