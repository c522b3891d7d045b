#pragma once
// Where services are resolved: a scope adds registrations that only it can see, caches
// the instances of scoped registrations, and applies the lifecycle rules and a type test
// to everything it hands out.
//
// A scope owns its local registrations, its cached instances and its container. What
// leads from inside it back to it (its own registration, its alias handlers, its own
// cache entry) holds it weakly; an instance that injects its scope and is cached in it
// should keep a std::weak_ptr, so that the scope is freed once its creator lets go.

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <Quorvale/Enumerable.hpp>
#include <Quorvale/Object.hpp>
#include <Quorvale/Type.hpp>

#include "Container.hpp"
#include "ContainerError.hpp"
#include "Delegates.hpp"
#include "Forward.hpp"
#include "Lifecycle.hpp"
#include "Log.hpp"
#include "Registration.hpp"
#include "detail/Caster.hpp"
#include "detail/Factories.hpp"
#include "detail/InstanceCache.hpp"
#include "detail/RegistrationCatalogue.hpp"
#include "detail/SnapshotSequence.hpp"

namespace Wendrift {

class Scope : public virtual Quorvale::Object {
    struct Key {};

public:
    QUORVALE_TYPE("WendriftScope", Quorvale::Object)

    Scope(Key, std::shared_ptr<Container> container, Lifecycle lifecycle);

    // A scope of `container` of the given kind, holding its own registration (scoped in a
    // SCOPED scope, else transient), so that resolving Scope in it gives it.
    static std::shared_ptr<Scope> create(std::shared_ptr<Container> container, Lifecycle lifecycle);

    bool is_locally_registered(const Quorvale::Type& type) const
    {
        return is_scope_type(type) || local_registrations_.has(type);
    }
    bool is_registered(const Quorvale::Type& type) const
    {
        return is_locally_registered(type) || container_->is_registered(type);
    }

    // Files a registration of T visible only through this scope. Only TRANSIENT and
    // SCOPED are allowed; anything else logs a critical and registers nothing.
    template <ObjectClass T>
    std::shared_ptr<Registration> register_local_factory(std::shared_ptr<Factory> factory, Lifecycle lifecycle)
    {
        if (!detail::require(lifecycle != Lifecycle::SINGLETON && lifecycle != Lifecycle::STARTUP,
                             "Wendrift::Scope::register_local_factory",
                             "lifecycle != Lifecycle.SINGLETON && lifecycle != Lifecycle.STARTUP"))
            return nullptr;
        auto registration = Registration::create<T>(std::move(factory), lifecycle);
        if (registration)
            file_local(registration);
        return registration;
    }

    template <ObjectClass T>
    std::shared_ptr<Registration> register_local(Lifecycle lifecycle, TypedFactoryDelegate<T> factory = nullptr)
    {
        if (lifecycle == Lifecycle::SINGLETON || lifecycle == Lifecycle::STARTUP)
            return register_local_factory<T>(nullptr, lifecycle);
        return register_local_factory<T>(detail::make_factory<T>(std::move(factory)), lifecycle);
    }
    template <ObjectClass T>
    std::shared_ptr<Registration> register_local_transient(TypedFactoryDelegate<T> factory = nullptr)
    {
        return register_local<T>(Lifecycle::TRANSIENT, std::move(factory));
    }
    template <ObjectClass T> std::shared_ptr<Registration> register_local_scoped(TypedFactoryDelegate<T> factory = nullptr)
    {
        return register_local<T>(Lifecycle::SCOPED, std::move(factory));
    }

    // The local registrations filed under `type`, lazily.
    Registrations get_local_registrations(const Quorvale::Type& type);
    // The first local registration filed under `type`, else the container's; throws
    // NOT_REGISTERED.
    std::shared_ptr<Registration> get_registration(const Quorvale::Type& service_type) const;
    // The local registrations filed under `type`, then the container's, lazily.
    Registrations get_registrations(const Quorvale::Type& service_type);
    // Every local registration, then every registration of the container, lazily.
    Registrations get_all_registrations();

    // The first registration filed under `type`, local ones first, for which `accept`
    // (given a const Registration&) holds, or null: a search of get_registrations without
    // a sequence, for look-ups made per request.
    template <class Accept>
    std::shared_ptr<Registration> find_registration(const Quorvale::Type& type, Accept&& accept) const
    {
        if (is_scope_type(type))
            ensure_self_registered();
        std::vector<std::shared_ptr<Registration>> local;
        local_registrations_.get(type, local);
        for (auto& registration : local)
            if (accept(static_cast<const Registration&>(*registration)))
                return std::move(registration);
        if (auto filed = container_->get_registration_list(type))
            for (const auto& registration : *filed)
                if (accept(static_cast<const Registration&>(*registration)))
                    return registration;
        return nullptr;
    }

    // The instance of the first registration filed under `type`. A singleton or startup
    // scope refuses scoped registrations with ILLEGAL_LIFECYCLE_COMBINATION.
    std::shared_ptr<Quorvale::Object> resolve_type(const Quorvale::Type& type)
    {
        return resolve_converted(type).instance;
    }
    template <ObjectClass T> std::shared_ptr<T> resolve()
    {
        Resolved resolved = resolve_converted(Quorvale::type_of<T>());
        return detail::CasterTo<T>::get().cast(std::move(resolved.instance), *resolved.caster, resolved.converted);
    }

    // The instance of `registration` as seen from this scope, requested as its
    // implementation type; no lifecycle-combination test.
    std::shared_ptr<Quorvale::Object> resolve_registration(const std::shared_ptr<Registration>& registration);
    // The same instance as a T: a registration can be filed under a type whatever it makes,
    // so one that makes no T fails as a resolution of the wrong type does (ContainerError
    // INCOMPATIBLE_TYPE).
    template <ObjectClass T> std::shared_ptr<T> resolve_registration(const std::shared_ptr<Registration>& registration)
    {
        std::shared_ptr<Quorvale::Object> instance = resolve_registration(registration);
        if (!instance)
            return nullptr;
        if (auto typed = std::dynamic_pointer_cast<T>(instance))
            return typed;
        throw incompatible_type(*instance, Quorvale::type_of<T>());
    }

    // The instances of every registration filed under `type`, local ones first, resolved
    // in order at the call; a singleton or startup scope leaves scoped ones out. The first
    // failure passes on and nothing is returned.
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Quorvale::Object>>> resolve_all_type(const Quorvale::Type& type);
    template <ObjectClass T> std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<T>>> resolve_all()
    {
        return detail::fixed_sequence(resolve_all_list<T>());
    }
    // As resolve_all, as a plain list: for callers that resolve on every request.
    template <ObjectClass T> std::vector<std::shared_ptr<T>> resolve_all_list()
    {
        return resolve_each<T>(Quorvale::type_of<T>(), [](Resolved& one) {
            return detail::CasterTo<T>::get().cast(std::move(one.instance), *one.caster, one.converted);
        });
    }

    const std::shared_ptr<Container>& get_container() const noexcept { return container_; }
    // Later resolutions use `container`'s registrations and singletons; the scoped
    // instances cached so far stay. A missing container logs a critical and changes nothing.
    void set_container(std::shared_ptr<Container> container);
    Lifecycle get_scope_lifecycle() const noexcept { return scope_lifecycle_; }
    // Changes the lifecycle rules of later resolutions. The scope's own registration keeps
    // the lifecycle it was made with.
    void set_scope_lifecycle(Lifecycle lifecycle);

private:
    // An instance with the caster of the requested type that accepted it and the address
    // it converted the instance to, so that a typed resolution converts only once.
    struct Resolved {
        std::shared_ptr<Quorvale::Object> instance;
        const detail::Caster* caster;
        void* converted;
    };

    static ContainerError incompatible_type(const Quorvale::Object& instance, const Quorvale::Type& requested_type);
    static bool is_scope_type(const Quorvale::Type& type) noexcept { return &type == &Quorvale::type_of<Scope>(); }
    // Files the scope's own registration, first of the local ones, the first time anyone
    // looks at the registrations under Scope: resolving Scope itself, as every router
    // does, needs none.
    void ensure_self_registered() const;
    // The registrations filed under a type when it was asked: the local ones, then the
    // container's list as it stood (what creations file meanwhile does not join).
    struct Filed {
        std::vector<std::shared_ptr<Registration>> local;
        std::shared_ptr<const std::vector<std::shared_ptr<Registration>>> global;

        size_t size() const { return local.size() + (global ? global->size() : 0); }
        template <class F> void each(F&& visit) const
        {
            for (const auto& registration : local)
                visit(registration);
            if (global)
                for (const auto& registration : *global)
                    visit(registration);
        }
    };

    void file_local(const std::shared_ptr<Registration>& registration);
    Filed filed_under(const Quorvale::Type& type) const;

    // The instances of the registrations filed under `type`, each made into a T by
    // `convert`, one after the other; the first failure passes on, and the transient
    // instances made so far go with the list.
    template <class T, class Convert>
    std::vector<std::shared_ptr<T>> resolve_each(const Quorvale::Type& type, Convert convert)
    {
        Filed filed = filed_under(type);
        std::vector<std::shared_ptr<T>> resolved;
        resolved.reserve(filed.size());
        filed.each([&](const std::shared_ptr<Registration>& registration) {
            if (refuses_scoped() && registration->get_lifecycle() == Lifecycle::SCOPED)
                return;
            Resolved one = resolve_registration_as(registration, type);
            resolved.push_back(convert(one));
        });
        return resolved;
    }
    Resolved resolve_converted(const Quorvale::Type& type);
    // The core of every resolution: makes or fetches the instance by lifecycle, then tests
    // that it is of the requested type.
    Resolved resolve_registration_as(const std::shared_ptr<Registration>& registration,
                                     const Quorvale::Type& requested_type);
    bool refuses_scoped() const noexcept
    {
        return scope_lifecycle_ == Lifecycle::SINGLETON || scope_lifecycle_ == Lifecycle::STARTUP;
    }

    std::shared_ptr<Container> container_;
    Lifecycle scope_lifecycle_;
    // Mutable for the scope's own registration, filed on demand from const look-ups.
    mutable detail::LocalRegistrations local_registrations_;
    mutable std::once_flag self_registered_;
    detail::InstanceCache scoped_instances_;
};

} // namespace Wendrift
