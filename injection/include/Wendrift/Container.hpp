#pragma once
// Every registration of an application, filed under the service types it answers to;
// the one instance of each singleton and startup registration; scopes, modules and
// start-up.

#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include <Quorvale/Enumerable.hpp>
#include <Quorvale/Object.hpp>
#include <Quorvale/Type.hpp>

#include "Delegates.hpp"
#include "Factory.hpp"
#include "Forward.hpp"
#include "Lifecycle.hpp"
#include "Module.hpp"
#include "Registration.hpp"
#include "detail/Factories.hpp"
#include "detail/InstanceCache.hpp"
#include "detail/RegistrationCatalogue.hpp"

namespace Wendrift {

using Registrations = std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Registration>>>;

class Container : public virtual Quorvale::Object {
    struct Key {};

public:
    QUORVALE_TYPE("WendriftContainer", Quorvale::Object)

    explicit Container(Key) {}

    // A container holding only its own registration: resolving Container anywhere in
    // it gives this container.
    static std::shared_ptr<Container> create();

    // Files a registration of T with the given factory under T. Aliases added to it
    // later are filed at once.
    template <ObjectClass T>
    std::shared_ptr<Registration> register_factory(std::shared_ptr<Factory> factory, Lifecycle lifecycle)
    {
        auto registration = Registration::create<T>(std::move(factory), lifecycle);
        if (registration)
            file(registration);
        return registration;
    }

    // As register_factory, over the delegate or, without one, T's default constructor.
    // (The generic registration operation; `register` itself is a keyword.)
    template <ObjectClass T>
    std::shared_ptr<Registration> register_type(Lifecycle lifecycle, TypedFactoryDelegate<T> factory = nullptr)
    {
        return register_factory<T>(detail::make_factory<T>(std::move(factory)), lifecycle);
    }

    template <ObjectClass T> std::shared_ptr<Registration> register_transient(TypedFactoryDelegate<T> factory = nullptr)
    {
        return register_type<T>(Lifecycle::TRANSIENT, std::move(factory));
    }
    template <ObjectClass T> std::shared_ptr<Registration> register_scoped(TypedFactoryDelegate<T> factory = nullptr)
    {
        return register_type<T>(Lifecycle::SCOPED, std::move(factory));
    }
    template <ObjectClass T> std::shared_ptr<Registration> register_singleton(TypedFactoryDelegate<T> factory = nullptr)
    {
        return register_type<T>(Lifecycle::SINGLETON, std::move(factory));
    }
    template <ObjectClass T> std::shared_ptr<Registration> register_startup(TypedFactoryDelegate<T> factory = nullptr)
    {
        return register_type<T>(Lifecycle::STARTUP, std::move(factory));
    }

    // Registers the module T as a singleton, creates it at once and lets it register its
    // components. A failure passes on; the module's registration, and whatever it
    // registered before failing, stay.
    template <std::derived_from<Module> T>
    std::shared_ptr<Registration> register_module(TypedFactoryDelegate<T> factory = nullptr);

    // A new T made in a transient scope of its own, so that it can inject anything
    // registered here; the container keeps no registration of it.
    template <ObjectClass T>
        requires std::is_default_constructible_v<T>
    std::shared_ptr<T> configure_with();

    bool is_registered(const Quorvale::Type& type) const { return registrations_.has(type); }

    // The first registration filed under `service_type`; throws NOT_REGISTERED.
    std::shared_ptr<Registration> get_registration(const Quorvale::Type& service_type) const;
    // The registrations filed under `service_type`, lazily, in filing order.
    Registrations get_registrations(const Quorvale::Type& service_type);
    // Every filed registration, lazily, type by type; one filed under several types is
    // listed once per type.
    Registrations get_all_registrations();
    // The registrations filed under `service_type` when called, in filing order, as a list
    // that later filing does not change; null when there are none. For look-ups made per
    // request: it copies nothing.
    std::shared_ptr<const std::vector<std::shared_ptr<Registration>>>
    get_registration_list(const Quorvale::Type& service_type) const
    {
        return registrations_.snapshot(service_type);
    }

    // The container's instance of a singleton or startup registration, made on first
    // call in a singleton scope of its own. Two threads asking at once get one instance.
    std::shared_ptr<Quorvale::Object> get_or_create_singleton(const std::shared_ptr<Registration>& registration,
                                                              const Quorvale::Type& requested_type);

    // A scope for one request: scoped registrations get one instance in it.
    std::shared_ptr<Scope> create_scope();
    // A scope for a one-off resolution.
    std::shared_ptr<Scope> create_transient_scope();

    // Creates every startup service not created yet, in one start-up scope; stops at the
    // first failure, which passes on (what was created stays).
    void initialise();

private:
    void file(const std::shared_ptr<Registration>& registration);
    bool is_self(const Quorvale::Object& instance) const noexcept
    {
        return &instance == static_cast<const Quorvale::Object*>(this);
    }

    detail::IndexedRegistrations registrations_;
    // Held across a singleton's lookup, creation and store, so each is made once; recursive
    // because making one singleton may resolve others on the same thread.
    std::recursive_mutex singletons_lock_;
    detail::InstanceCache singletons_;
};

} // namespace Wendrift
