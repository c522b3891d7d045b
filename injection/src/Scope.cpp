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
    auto scope = std::make_shared<Scope>(Key{}, std::move(container), lifecycle);
    // Weak, and never cached in the scope itself: resolving the scope must not keep it.
    std::weak_ptr<Scope> weak = scope;
    scope->register_local<Scope>(lifecycle == Lifecycle::SCOPED ? Lifecycle::SCOPED : Lifecycle::TRANSIENT,
                                 [weak](const std::shared_ptr<Scope>&) { return weak.lock(); });
    return scope;
}

void Scope::file_local(const std::shared_ptr<Registration>& registration)
{
    local_registrations_.file(registration, weak_from_this());
}

Registrations Scope::get_local_registrations(const Quorvale::Type& type)
{
    return detail::lazy_sequence<std::shared_ptr<Registration>>([self = Quorvale::shared_from(this), &type] {
        std::vector<std::shared_ptr<Registration>> filed;
        self->local_registrations_.get(type, filed);
        return filed;
    });
}

std::shared_ptr<Registration> Scope::get_registration(const Quorvale::Type& service_type) const
{
    if (auto registration = local_registrations_.first(service_type))
        return registration;
    return container_->get_registration(service_type);
}

std::vector<std::shared_ptr<Registration>> Scope::registrations_of(const Quorvale::Type& type) const
{
    std::vector<std::shared_ptr<Registration>> filed;
    local_registrations_.get(type, filed);
    if (auto global = container_->get_registration_list(type))
        filed.insert(filed.end(), global->begin(), global->end());
    return filed;
}

Registrations Scope::get_registrations(const Quorvale::Type& service_type)
{
    return detail::lazy_sequence<std::shared_ptr<Registration>>(
        [self = Quorvale::shared_from(this), &service_type] { return self->registrations_of(service_type); });
}

Registrations Scope::get_all_registrations()
{
    return detail::lazy_sequence<std::shared_ptr<Registration>>([self = Quorvale::shared_from(this)] {
        std::vector<std::shared_ptr<Registration>> all;
        self->local_registrations_.values(all);
        self->container_->get_all_registrations()->iterate(
            [&all](const auto& registration) { all.push_back(registration); });
        return all;
    });
}

Scope::Resolved Scope::resolve_converted(const Quorvale::Type& type)
{
    auto registration = get_registration(type);
    if (refuses_scoped() && registration->get_lifecycle() == Lifecycle::SCOPED)
        throw ContainerError(ContainerError::Code::ILLEGAL_LIFECYCLE_COMBINATION,
                             "Cannot resolve scoped type from a singleton scope");
    return resolve_registration_as(registration, type);
}

std::shared_ptr<Quorvale::Object> Scope::resolve_registration(const std::shared_ptr<Registration>& registration)
{
    if (!detail::require(registration != nullptr, "Wendrift::Scope::resolve_registration", "registration != NULL"))
        return nullptr;
    return resolve_registration_as(registration, registration->get_implementation_type()).instance;
}

void Scope::resolve_all_into(const Quorvale::Type& type, std::vector<Resolved>& resolved)
{
    std::vector<std::shared_ptr<Registration>> local;
    local_registrations_.get(type, local);
    // The container's list as it stands now: what the creations below file does not
    // join this resolution.
    auto global = container_->get_registration_list(type);
    resolved.reserve(local.size() + (global ? global->size() : 0));
    // Resolved one after the other; the first failure passes on, and the transient
    // instances made so far go with `resolved`.
    auto resolve = [&](const std::shared_ptr<Registration>& registration) {
        if (!refuses_scoped() || registration->get_lifecycle() != Lifecycle::SCOPED)
            resolved.push_back(resolve_registration_as(registration, type));
    };
    for (const auto& registration : local)
        resolve(registration);
    if (global)
        for (const auto& registration : *global)
            resolve(registration);
}

std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Quorvale::Object>>>
Scope::resolve_all_type(const Quorvale::Type& type)
{
    std::vector<Resolved> resolved;
    resolve_all_into(type, resolved);
    std::vector<std::shared_ptr<Quorvale::Object>> instances;
    instances.reserve(resolved.size());
    for (Resolved& one : resolved)
        instances.push_back(std::move(one.instance));
    return detail::fixed_sequence(std::move(instances));
}

Scope::Resolved Scope::resolve_registration_as(const std::shared_ptr<Registration>& registration,
                                               const Quorvale::Type& requested_type)
{
    std::shared_ptr<Quorvale::Object> instance;
    switch (registration->get_lifecycle()) {
    case Lifecycle::SCOPED:
        if (const auto* cached = scoped_instances_.find(*registration)) {
            instance = *cached;
        } else {
            instance = create_with_injection_context(Quorvale::shared_from(this), requested_type, registration);
            if (instance.get() != static_cast<Quorvale::Object*>(this))
                scoped_instances_.store(registration, instance);
        }
        break;
    case Lifecycle::SINGLETON:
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
        throw ContainerError(ContainerError::Code::INCOMPATIBLE_TYPE,
                             "Instansiated object has type " + instance->get_type().name() +
                                 " which is incompatible with the requested type " + requested_type.name());
    return Resolved{std::move(instance), caster, converted};
}

} // namespace Wendrift
