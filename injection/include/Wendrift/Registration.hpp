#pragma once
// How the container obtains instances of one implementation type: the factory that makes
// them, the lifecycle that decides how widely one is shared, the service types under
// which it can be found (the implementation type and the aliases added with as<T>()) and
// typed metadata that others read without creating an instance.

#include <atomic>
#include <memory>
#include <type_traits>
#include <typeinfo>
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
#include "detail/RegistrationFiler.hpp"
#include "detail/SnapshotSequence.hpp"
#include "detail/TypeCatalogue.hpp"

namespace Wendrift {

class Registration : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("WendriftRegistration", Quorvale::Object)

    // A registration of T, filed nowhere yet. Use create<T>(), which checks the factory.
    template <ObjectClass T>
    Registration(std::type_identity<T>, std::shared_ptr<Factory> factory, Lifecycle lifecycle)
        : implementation_type_(&Quorvale::type_of<T>()), lifecycle_(lifecycle), factory_(std::move(factory)),
          implementation_caster_(&detail::CasterTo<T>::get())
    {
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() override;

    // A new registration of T; without a factory it logs a critical and gives null.
    template <ObjectClass T> static std::shared_ptr<Registration> create(std::shared_ptr<Factory> factory, Lifecycle lifecycle)
    {
        if (!detail::require(factory != nullptr, "Wendrift::Registration::create", "factory != NULL"))
            return nullptr;
        return std::make_shared<Registration>(std::type_identity<T>{}, std::move(factory), lifecycle);
    }

    const Quorvale::Type& get_implementation_type() const noexcept { return *implementation_type_; }
    Lifecycle get_lifecycle() const noexcept { return lifecycle_; }
    const std::shared_ptr<Factory>& get_factory() const noexcept { return factory_; }

    // The setters are for configuration, before other threads read the registration. Each
    // emits its notification when the value changes.
    //
    // Makes T the implementation type. The former one stays a service type, since the
    // catalogues that filed the registration keep it under that type; nothing files it
    // under T (as<T>() does).
    template <ObjectClass T> void set_implementation_type()
    {
        set_implementation(Quorvale::type_of<T>(), detail::CasterTo<T>::get());
    }
    void set_lifecycle(Lifecycle lifecycle);
    // A missing factory logs a critical and keeps the current one.
    void set_factory(std::shared_ptr<Factory> factory);

    // Emitted after the implementation type, the lifecycle or the factory changed. Made on
    // first use, like alias_added.
    Quorvale::Signal<>& notify_implementation_type() { return notifications().implementation_type; }
    Quorvale::Signal<>& notify_lifecycle() { return notifications().lifecycle; }
    Quorvale::Signal<>& notify_factory() { return notifications().factory; }

    // A snapshot of the service types: the implementation type, then every alias in the
    // order in which it was first added.
    std::shared_ptr<Quorvale::ImmutableLot<const Quorvale::Type*>> get_type_aliases() const;

    // Adds T as a service type and emits alias_added, also when T is already one, so
    // that whoever indexes the registration files it under T again.
    template <ObjectClass T> std::shared_ptr<Registration> as()
    {
        return as_type(Quorvale::type_of<T>(), detail::CasterTo<T>::get());
    }

    // Files `metadata` under T, the type named here rather than the object's own.
    template <ObjectClass T> std::shared_ptr<Registration> with_metadata(std::shared_ptr<T> metadata)
    {
        const void* typed = metadata.get();
        return with_metadata_entry(Quorvale::type_of<T>(), Metadata{std::move(metadata), typed, &typeid(T)});
    }
    std::shared_ptr<Registration> with_metadata_type(const Quorvale::Type& type,
                                                     std::shared_ptr<Quorvale::Object> metadata);

    // The metadata filed under exactly T, lazily, first attached first.
    template <ObjectClass T> std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<T>>> get_metadata()
    {
        return detail::lazy_sequence<std::shared_ptr<T>>([self = Quorvale::shared_from(this)] {
            std::vector<std::shared_ptr<T>> typed;
            if (auto filed = self->metadata_.snapshot(Quorvale::type_of<T>())) {
                typed.reserve(filed->size());
                for (const Metadata& entry : *filed) {
                    T* object = entry.as<T>();
                    typed.push_back(object ? std::shared_ptr<T>(entry.object, object) : nullptr);
                }
            }
            return typed;
        });
    }
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Quorvale::Object>>>
    get_metadata_type(const Quorvale::Type& type);

    // The first metadata object filed under exactly T for which `accept` (given a T&)
    // holds, or null: get_metadata without a sequence, for look-ups made per request.
    template <ObjectClass T, class Accept> std::shared_ptr<T> find_metadata(Accept&& accept) const
    {
        if (auto filed = metadata_.snapshot(Quorvale::type_of<T>()))
            for (const Metadata& entry : *filed)
                if (T* typed = entry.as<T>(); typed && accept(*typed))
                    return std::shared_ptr<T>(entry.object, typed);
        return nullptr;
    }

    // Whether `type` is the implementation type or an alias.
    bool provides(const Quorvale::Type& type) const noexcept { return caster_for(type) != nullptr; }

    // Emitted after an alias is added, with the alias. Made on first use: most
    // registrations (those of every request) are never listened to.
    Quorvale::Signal<const Quorvale::Type&>& alias_added();

    // The conversion to a service type of this registration; null for any other type.
    const detail::Caster* caster_for(const Quorvale::Type& type) const noexcept
    {
        return &type == implementation_type_ ? implementation_caster_ : alias_caster_for(type);
    }

    // Called by the catalogue that files this registration, once, when it files it.
    void filed_in(detail::RegistrationFiler& filer, std::weak_ptr<Quorvale::Object> owner) noexcept
    {
        filer_ = &filer;
        filer_owner_ = std::move(owner);
    }

private:
    struct Service {
        const Quorvale::Type* type;
        const detail::Caster* caster;
    };

    // A metadata object with, when it was filed through with_metadata<T>, its address as
    // a T, so that reading it back as T needs no dynamic cast.
    struct Metadata {
        std::shared_ptr<Quorvale::Object> object;
        const void* typed = nullptr;
        const std::type_info* typed_as = nullptr;

        template <class T> T* as() const
        {
            if (typed_as && *typed_as == typeid(T))
                return static_cast<T*>(const_cast<void*>(typed));
            return dynamic_cast<T*>(object.get());
        }
    };

    struct Notifications {
        Quorvale::Signal<> implementation_type;
        Quorvale::Signal<> lifecycle;
        Quorvale::Signal<> factory;
    };

    std::shared_ptr<Registration> as_type(const Quorvale::Type& type, const detail::Caster& caster);
    void set_implementation(const Quorvale::Type& type, const detail::Caster& caster);
    Notifications& notifications();
    // Emits one notification, when anyone has listened to any.
    void notify(Quorvale::Signal<> Notifications::*signal) const;
    std::shared_ptr<Registration> with_metadata_entry(const Quorvale::Type& type, Metadata metadata);
    const detail::Caster* alias_caster_for(const Quorvale::Type& type) const noexcept;

    const Quorvale::Type* implementation_type_;
    Lifecycle lifecycle_;
    std::shared_ptr<Factory> factory_;
    const detail::Caster* implementation_caster_;
    // Aliases are added while the application is configured, before other threads
    // read them, so the list takes no lock.
    std::vector<Service> aliases_;
    detail::TypeCatalogue<Metadata> metadata_;
    detail::RegistrationFiler* filer_ = nullptr;
    std::weak_ptr<Quorvale::Object> filer_owner_;
    std::atomic<Quorvale::Signal<const Quorvale::Type&>*> alias_added_{nullptr};
    std::atomic<Notifications*> notifications_{nullptr};
};

} // namespace Wendrift
