/*
 * Container member templates that need Scope: registering a module, and making a configuration
 * object; each one is resolved as soon as it is registered.
 */
#pragma once
// Member templates of Container that need Scope.

#include "../Container.hpp"
#include "../Scope.hpp"

namespace Wendrift {

template <std::derived_from<Module> T>
std::shared_ptr<Registration> Container::register_module(TypedFactoryDelegate<T> factory)
{
    auto registration = register_type<T>(Lifecycle::SINGLETON, std::move(factory));
    if (!registration)
        return nullptr;
    // The module is made at once, as the singleton, so its register_components runs now and adds
    // its components to this container.
    auto module = detail::CasterTo<T>::get().cast(get_or_create_singleton(registration, Quorvale::type_of<T>()));
    module->register_components(Quorvale::shared_from(this));
    return registration;
}

template <ObjectClass T>
    requires std::is_default_constructible_v<T>
std::shared_ptr<T> Container::configure_with()
{
    auto scope = create_transient_scope();
    auto registration = scope->register_local_transient<T>();
    return detail::CasterTo<T>::get().cast(scope->resolve_registration(registration));
}

} // namespace Wendrift
