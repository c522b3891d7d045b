#pragma once
// Lets component code create transient components in the current scope, for instance to
// place them into outlets. Registered scoped: one per request scope that asks for one.

#include <concepts>
#include <memory>

#include <Quorvale/Object.hpp>
#include <Quorvale/Type.hpp>
#include <Wendrift/Forward.hpp>

#include "Component.hpp"

namespace Velt {

class ComponentFactory : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("VeltComponentFactory", Quorvale::Object)

    // Injects the scope that creates it: call only while the container creates the object.
    ComponentFactory();

    // A new component of `component_type`, resolved in the factory's scope. ContainerError
    // INCOMPATIBLE_TYPE "Type <name> is not a Component" for a class that is not a
    // component; NOT_REGISTERED when it is not registered; ILLEGAL_LIFECYCLE_COMBINATION
    // when its first registration is not transient.
    std::shared_ptr<Component> create_type(const Quorvale::Type& component_type);

    template <std::derived_from<Component> T> std::shared_ptr<T> create()
    {
        return std::dynamic_pointer_cast<T>(create_type(Quorvale::type_of<T>()));
    }

private:
    // Weak: the factory is cached in the scope it holds.
    std::weak_ptr<Wendrift::Scope> scope_;
};

} // namespace Velt
