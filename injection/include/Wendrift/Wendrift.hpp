#pragma once
// Everything of libwendrift-0.1. Include this header rather than single ones: member
// templates of the container that need scopes are completed here.

#include "Forward.hpp"

#include "Container.hpp"
#include "ContainerError.hpp"
#include "DelegateFactory.hpp"
#include "Delegates.hpp"
#include "Factory.hpp"
#include "Inject.hpp"
#include "InjectionContext.hpp"
#include "InstanceFactory.hpp"
#include "Lifecycle.hpp"
#include "Log.hpp"
#include "Module.hpp"
#include "ObjectFactory.hpp"
#include "Registration.hpp"
#include "Scope.hpp"

#include "impl/Container-impl.hpp"
