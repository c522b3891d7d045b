/*
 * Creates new component objects by run-time type through the scope it was injected with, refusing
 * types that are not components and registrations that are not transient.
 */
#include "Velt/ComponentFactory.hpp"

#include <Wendrift/ContainerError.hpp>
#include <Wendrift/Inject.hpp>
#include <Wendrift/Scope.hpp>

namespace Velt {

using Wendrift::ContainerError;

ComponentFactory::ComponentFactory() : scope_(Wendrift::inject<Wendrift::Scope>()) {}

std::shared_ptr<Component> ComponentFactory::create_type(const Quorvale::Type& component_type)
{
    if (!component_type.is_a(Component::static_type()))
        throw ContainerError(ContainerError::Code::INCOMPATIBLE_TYPE,
                             "Type " + component_type.name() + " is not a Component");
    // The scope is held weakly; once it ends, creation fails instead of resolving in a dead scope.
    auto scope = scope_.lock();
    if (!scope)
        throw ContainerError(ContainerError::Code::NOT_REGISTERED,
                             "Velt.ComponentFactory was used after its scope ended");
    auto registration = scope->get_registration(component_type);
    // A singleton or scoped registration would hand back an existing object, not a new one.
    if (registration->get_lifecycle() != Wendrift::Lifecycle::TRANSIENT)
        throw ContainerError(ContainerError::Code::ILLEGAL_LIFECYCLE_COMBINATION,
                             "Velt.ComponentFactory can only create new instances of components that are "
                             "registered in the container as transient.");
    return std::dynamic_pointer_cast<Component>(scope->resolve_registration(registration));
}

} // namespace Velt
