/*
 * Container keeps the global registrations in its catalogue, keeps the singleton instances, and
 * opens scopes over itself. create registers the container as its own singleton. file indexes a
 * registration under its implementation type and under any alias added later. Lookups read the
 * catalogue, and each singleton is made once, under singletons_lock_, inside a fresh singleton
 * scope.
 */
#include "Wendrift/Container.hpp"

#include "Wendrift/ContainerError.hpp"
#include "Wendrift/InjectionContext.hpp"
#include "Wendrift/Scope.hpp"

namespace Wendrift {

std::shared_ptr<Container> Container::create()
{
    auto container = std::make_shared<Container>(Key{});
    // Weak, and never cached (see is_self): the container must not own itself.
    std::weak_ptr<Container> weak = container;
    // Each resolution locks the weak pointer anew, which gives the live container.
    container->register_singleton<Container>([weak](const std::shared_ptr<Scope>&) { return weak.lock(); });
    return container;
}

void Container::file(const std::shared_ptr<Registration>& registration)
{
    registrations_.file(registration, weak_from_this());
}

std::shared_ptr<Registration> Container::get_registration(const Quorvale::Type& service_type) const
{
    if (auto registration = registrations_.first(service_type))
        return registration;
    throw ContainerError(ContainerError::Code::NOT_REGISTERED,
                         "Type " + service_type.name() +
                             " is not registered in the container: Key not found in the category index");
}

Registrations Container::get_registrations(const Quorvale::Type& service_type)
{
    // Each traversal reads the catalogue again, so registrations filed after this call are seen.
    // The sequence keeps the container alive.
    return detail::lazy_sequence<std::shared_ptr<Registration>>([self = Quorvale::shared_from(this), &service_type] {
        std::vector<std::shared_ptr<Registration>> filed;
        self->registrations_.get(service_type, filed);
        return filed;
    });
}

Registrations Container::get_all_registrations()
{
    return detail::lazy_sequence<std::shared_ptr<Registration>>([self = Quorvale::shared_from(this)] {
        std::vector<std::shared_ptr<Registration>> filed;
        self->registrations_.values(filed);
        return filed;
    });
}

std::shared_ptr<Quorvale::Object> Container::get_or_create_singleton(const std::shared_ptr<Registration>& registration,
                                                                     const Quorvale::Type& requested_type)
{
    // The lock covers both the lookup and the store, so two threads cannot both create the same
    // singleton.
    std::lock_guard guard(singletons_lock_);
    if (const auto* instance = singletons_.find(*registration))
        return *instance;
    auto scope = Scope::create(Quorvale::shared_from(this), Lifecycle::SINGLETON);
    auto instance = create_with_injection_context(scope, requested_type, registration);
    // The container's own registration returns the container itself, and storing that would make
    // the container own itself.
    if (!is_self(*instance))
        singletons_.store(registration, instance);
    return instance;
}

std::shared_ptr<Scope> Container::create_scope() { return Scope::create(Quorvale::shared_from(this), Lifecycle::SCOPED); }

std::shared_ptr<Scope> Container::create_transient_scope()
{
    return Scope::create(Quorvale::shared_from(this), Lifecycle::TRANSIENT);
}

void Container::initialise()
{
    auto scope = Scope::create(Quorvale::shared_from(this), Lifecycle::STARTUP);
    // The catalogue lists a registration once under each type it is filed under, so one
    // registration can come up several times here.
    std::vector<std::shared_ptr<Registration>> all;
    registrations_.values(all);
    for (const auto& registration : all) {
        if (registration->get_lifecycle() != Lifecycle::STARTUP)
            continue;
        std::lock_guard guard(singletons_lock_);
        // Made earlier: resolved before start-up, or met already under another type.
        if (singletons_.find(*registration))
            continue;
        // Each one is created as its implementation type, in the single start-up scope shared by
        // every start-up instance.
        singletons_.store(registration, create_with_injection_context(scope, registration->get_implementation_type(),
                                                                      registration));
    }
}

} // namespace Wendrift
