/*
 * A scope resolves services for one lifecycle, looking first in its own local registrations and
 * then in its container. It files a registration of itself lazily, once, the first time Scope or
 * all registrations are looked up, so resolving Scope gives the scope back. The registration's
 * lifecycle decides where an instance lives: scoped instances are cached here, singletons and
 * start-up instances in the container, and transient ones are made anew. The result is then
 * converted to the requested type through the registration's caster.
 */
#include "Wendrift/Scope.hpp"

#include "Wendrift/ContainerError.hpp"
#include "Wendrift/InjectionContext.hpp"

namespace Wendrift {

Scope::Scope(Key, std::shared_ptr<Container> container, Lifecycle lifecycle)
    : container_(std::move(container)), scope_lifecycle_(lifecycle)
{
}

std::shared_ptr<Scope> Scope::create(std::shared_ptr<Container> container, Lifecycle lifecycle)
{
    if (!detail::require(container != nullptr, "Wendrift::Scope::create", "container != NULL"))
        return nullptr;
    return std::make_shared<Scope>(Key{}, std::move(container), lifecycle);
}

void Scope::ensure_self_registered() const
{
    // call_once makes the self-registration only once, even under concurrent first lookups. The
    // const_cast is there because const lookups trigger it.
    std::call_once(self_registered_, [this] {
        auto* self = const_cast<Scope*>(this);
        // Weak, and never cached in the scope itself: resolving the scope must not keep it.
        std::weak_ptr<Scope> weak = Quorvale::shared_from(self);
        // A scoped scope resolves itself as scoped; a scope of any other lifecycle registers
        // itself as transient.
        auto registration = Registration::create<Scope>(
            detail::make_factory<Scope>([weak](const std::shared_ptr<Scope>&) { return weak.lock(); }),
            scope_lifecycle_ == Lifecycle::SCOPED ? Lifecycle::SCOPED : Lifecycle::TRANSIENT);
        local_registrations_.file_first(registration, self->weak_from_this());
    });
}

void Scope::set_container(std::shared_ptr<Container> container)
{
    if (detail::require(container != nullptr, "Wendrift::Scope::set_container", "container != NULL"))
        container_ = std::move(container);
}

void Scope::set_scope_lifecycle(Lifecycle lifecycle)
{
    // The own registration is made on first use, from the lifecycle: make it now, with the
    // lifecycle the scope was made with.
    ensure_self_registered();
    scope_lifecycle_ = lifecycle;
}

void Scope::file_local(const std::shared_ptr<Registration>& registration)
{
    local_registrations_.file(registration, weak_from_this());
}

Registrations Scope::get_local_registrations(const Quorvale::Type& type)
{
    return detail::lazy_sequence<std::shared_ptr<Registration>>([self = Quorvale::shared_from(this), &type] {
        // Looking up Scope first makes sure the scope's own registration is there to be found.
        if (is_scope_type(type))
            self->ensure_self_registered();
        std::vector<std::shared_ptr<Registration>> filed;
        self->local_registrations_.get(type, filed);
        return filed;
    });
}

std::shared_ptr<Registration> Scope::get_registration(const Quorvale::Type& service_type) const
{
    if (is_scope_type(service_type))
        ensure_self_registered();
    // A local registration hides any registration under the same type in the container.
    if (auto registration = local_registrations_.first(service_type))
        return registration;
    return container_->get_registration(service_type);
}

Scope::Filed Scope::filed_under(const Quorvale::Type& type) const
{
    if (is_scope_type(type))
        ensure_self_registered();
    Filed filed;
    local_registrations_.get(type, filed.local);
    // Unlike get_registration, this takes the container's registrations alongside the local ones
    // instead of letting the local ones hide them.
    filed.global = container_->get_registration_list(type);
    return filed;
}

Registrations Scope::get_registrations(const Quorvale::Type& service_type)
{
    return detail::lazy_sequence<std::shared_ptr<Registration>>(
        [self = Quorvale::shared_from(this), &service_type] {
            Filed filed = self->filed_under(service_type);
            std::vector<std::shared_ptr<Registration>> all;
            all.reserve(filed.size());
            filed.each([&all](const std::shared_ptr<Registration>& registration) { all.push_back(registration); });
            return all;
        });
}

Registrations Scope::get_all_registrations()
{
    return detail::lazy_sequence<std::shared_ptr<Registration>>([self = Quorvale::shared_from(this)] {
        // All registrations always include the scope's own.
        self->ensure_self_registered();
        std::vector<std::shared_ptr<Registration>> all;
        self->local_registrations_.values(all);
        // Local registrations come before the container's in the list.
        self->container_->get_all_registrations()->iterate(
            [&all](const auto& registration) { all.push_back(registration); });
        return all;
    });
}

Scope::Resolved Scope::resolve_converted(const Quorvale::Type& type)
{
    if (is_scope_type(type)) {
        // The first registration under Scope is always the scope's own, whose creation
        // would only give the scope back, or fail with the enclosing creation's error.
        if (auto current = try_get_injection_context(); current && current->get_error())
            std::rethrow_exception(current->get_error());
        const auto& caster = detail::CasterTo<Scope>::get();
        // The scope itself is returned without entering a context, so asking for Scope is never
        // reported as a cycle.
        return Resolved{Quorvale::shared_from(this), &caster, this};
    }
    auto registration = get_registration(type);
    // When refuses_scoped() holds, a scoped registration is refused rather than resolved here.
    if (refuses_scoped() && registration->get_lifecycle() == Lifecycle::SCOPED)
        throw ContainerError(ContainerError::Code::ILLEGAL_LIFECYCLE_COMBINATION,
                             "Cannot resolve scoped type from a singleton scope");
    return resolve_registration_as(registration, type);
}

std::shared_ptr<Quorvale::Object> Scope::resolve_registration(const std::shared_ptr<Registration>& registration)
{
    if (!detail::require(registration != nullptr, "Wendrift::Scope::resolve_registration", "registration != NULL"))
        return nullptr;
    // Resolved as its implementation type; only the instance is returned.
    return resolve_registration_as(registration, registration->get_implementation_type()).instance;
}

std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Quorvale::Object>>>
Scope::resolve_all_type(const Quorvale::Type& type)
{
    // Unlike the lazy registration sequences, every registration is resolved now and the list is
    // fixed.
    return detail::fixed_sequence(
        resolve_each<Quorvale::Object>(type, [](Resolved& one) { return std::move(one.instance); }));
}

Scope::Resolved Scope::resolve_registration_as(const std::shared_ptr<Registration>& registration,
                                               const Quorvale::Type& requested_type)
{
    std::shared_ptr<Quorvale::Object> instance;
    switch (registration->get_lifecycle()) {
    case Lifecycle::SCOPED:
        // One instance per registration per scope.
        if (const auto* cached = scoped_instances_.find(*registration)) {
            instance = *cached;
        } else {
            instance = create_with_injection_context(Quorvale::shared_from(this), requested_type, registration);
            // The scope's own scoped registration yields the scope itself, and caching it would
            // make the scope own itself.
            if (instance.get() != static_cast<Quorvale::Object*>(this))
                scoped_instances_.store(registration, instance);
        }
        break;
    case Lifecycle::SINGLETON:
    // A start-up registration not yet made by Container::initialise is made here on first use and
    // cached as a singleton.
    case Lifecycle::STARTUP:
        instance = container_->get_or_create_singleton(registration, requested_type);
        break;
    case Lifecycle::TRANSIENT:
        instance = create_with_injection_context(Quorvale::shared_from(this), requested_type, registration);
        break;
    }
    // A cached instance that fails stays cached, so every later resolution fails alike.
    const detail::Caster* caster = registration->caster_for(requested_type);
    void* converted = caster ? caster->convert(*instance) : nullptr;
    if (!converted)
        throw incompatible_type(*instance, requested_type);
    // Resolved keeps the owning instance next to the converted pointer, which stays valid only
    // while the instance lives.
    return Resolved{std::move(instance), caster, converted};
}

ContainerError Scope::incompatible_type(const Quorvale::Object& instance, const Quorvale::Type& requested_type)
{
    // The error is built but not thrown here; callers throw it.
    return ContainerError(ContainerError::Code::INCOMPATIBLE_TYPE,
                          "Instansiated object has type " + instance.get_type().name() +
                              " which is incompatible with the requested type " + requested_type.name());
}

} // namespace Wendrift
