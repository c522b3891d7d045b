#pragma once
// How the container obtains instances of one implementation type: the factory that makes
// them, the lifecycle that decides how widely one is shared, the service types under
// which it can be found (the implementation type and the aliases added with as<T>()) and
// typed metadata that others read without creating an instance.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <Quorvale/Enumerable.hpp>
#include <Quorvale/Object.hpp>
#include <Quorvale/Type.hpp>

#include "Factory.hpp"
#include "Forward.hpp"
#include "Lifecycle.hpp"
#include "Log.hpp"
#include <Quorvale/Signal.hpp>
#include "detail/Caster.hpp"
#include "detail/SnapshotSequence.hpp"
#include "detail/TypeCatalogue.hpp"

namespace Wendrift {

class Registration : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("WendriftRegistration", Quorvale::Object)

    // A registration of T, filed nowhere yet. Use create<T>(), which checks the factory.
    template <ObjectClass T>
    Registration(std::type_identity<T>, std::shared_ptr<Factory> factory, Lifecycle lifecycle)
        : implementation_type_(Quorvale::type_of<T>()), lifecycle_(lifecycle), factory_(std::move(factory)),
          services_{{&implementation_type_, &detail::CasterTo<T>::get()}}
    {
    }

    // A new registration of T; without a factory it logs a critical and gives null.
    template <ObjectClass T> static std::shared_ptr<Registration> create(std::shared_ptr<Factory> factory, Lifecycle lifecycle)
    {
        if (!detail::require(factory != nullptr, "Wendrift::Registration::create", "factory != NULL"))
            return nullptr;
        return std::make_shared<Registration>(std::type_identity<T>{}, std::move(factory), lifecycle);
    }

    const Quorvale::Type& get_implementation_type() const noexcept { return implementation_type_; }
    Lifecycle get_lifecycle() const noexcept { return lifecycle_; }
    const std::shared_ptr<Factory>& get_factory() const noexcept { return factory_; }

    // A snapshot of the service types: the implementation type and every alias.
    std::shared_ptr<Quorvale::Enumerable<const Quorvale::Type*>> get_type_aliases() const;

    // Adds T as a service type and emits alias_added, also when T is already one, so
    // that whoever indexes the registration files it under T again.
    template <ObjectClass T> std::shared_ptr<Registration> as()
    {
        return as_type(Quorvale::type_of<T>(), detail::CasterTo<T>::get());
    }

    // Files `metadata` under T, the type named here rather than the object's own.
    template <ObjectClass T> std::shared_ptr<Registration> with_metadata(std::shared_ptr<T> metadata)
    {
        return with_metadata_type(Quorvale::type_of<T>(), std::move(metadata));
    }
    std::shared_ptr<Registration> with_metadata_type(const Quorvale::Type& type,
                                                     std::shared_ptr<Quorvale::Object> metadata);

    // The metadata filed under exactly T, lazily, first attached first.
    template <ObjectClass T> std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<T>>> get_metadata()
    {
        return detail::lazy_sequence<std::shared_ptr<T>>([self = Quorvale::shared_from(this)] {
            std::vector<std::shared_ptr<Quorvale::Object>> objects;
            self->metadata_.get(Quorvale::type_of<T>(), objects);
            std::vector<std::shared_ptr<T>> typed;
            typed.reserve(objects.size());
            for (auto& object : objects)
                typed.push_back(std::dynamic_pointer_cast<T>(object));
            return typed;
        });
    }
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Quorvale::Object>>>
    get_metadata_type(const Quorvale::Type& type);

    // Whether `type` is the implementation type or an alias.
    bool provides(const Quorvale::Type& type) const noexcept { return caster_for(type) != nullptr; }

    // Emitted after an alias is added, with the alias.
    Quorvale::Signal<const Quorvale::Type&>& alias_added() noexcept { return alias_added_; }

    // The conversion to a service type of this registration; null for any other type.
    const detail::Caster* caster_for(const Quorvale::Type& type) const noexcept;

private:
    struct Service {
        const Quorvale::Type* type;
        const detail::Caster* caster;
    };

    std::shared_ptr<Registration> as_type(const Quorvale::Type& type, const detail::Caster& caster);

    const Quorvale::Type& implementation_type_;
    Lifecycle lifecycle_;
    std::shared_ptr<Factory> factory_;
    // Aliases are added while the application is configured, before other threads
    // read them, so the set takes no lock.
    std::vector<Service> services_;
    detail::TypeCatalogue<std::shared_ptr<Quorvale::Object>> metadata_;
    Quorvale::Signal<const Quorvale::Type&> alias_added_;
};

} // namespace Wendrift
