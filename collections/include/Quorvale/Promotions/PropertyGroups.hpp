#pragma once
// The typed view over a sequence of property collections: records, such as JSON objects,
// whose fields are elements. attempt_map_with turns each collection into an object through
// a property mapper and gives the outcomes as an attempts view. Its type-keeping operators
// give property-groups views again.
//
// promote_to<PropertyGroups>() presents any sequence of a class that implements
// Properties (a sequence of property dictionaries, say); the view is not in the promotion
// registry.

#include <memory>

#include "../Interfaces/Properties.hpp"
#include "../Log.hpp"
#include "../StickyProxyPromotion.hpp"
#include "Attempts.hpp"

namespace Quorvale {

class PropertyGroups : public StickyProxyPromotion<PropertyGroups, std::shared_ptr<Properties>> {
public:
    QUORVALE_TYPE("QuorvalePropertyGroups", StickyProxyPromotion<PropertyGroups, std::shared_ptr<Properties>>)

    // An unwrapped view, as promotion creates it; wrap() gives it its collections.
    PropertyGroups();

    // True for Properties and every class that implements it.
    bool can_wrap(const Type& elements) override;

    // Lazily, an attempt of mapper->materialise(collection) for each collection, in order:
    // the object built from it, or what the mapper threw, kept in its place. Nothing is
    // read now; each traversal reads the collections afresh. `mapper` is a Mapper from
    // property collections, such as a PropertyMapper<X>, which gives Attempts of
    // std::shared_ptr<X>.
    template <class M> std::shared_ptr<Attempts<typename M::native_type>> attempt_map_with(std::shared_ptr<M> mapper)
    {
        return Enumerable<std::shared_ptr<Properties>>::attempt_map_with(std::move(mapper));
    }
};

} // namespace Quorvale
