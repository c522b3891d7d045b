#pragma once
// Everything of libvelt-0.1.

#include "Forward.hpp"
#include "Log.hpp"

#include "Component.hpp"
#include "ComponentEndpoint.hpp"
#include "ComponentFactory.hpp"
#include "PageComponent.hpp"
#include "PageTemplate.hpp"
#include "PathProvider.hpp"
#include "Renderable.hpp"
#include "TemplateRoutePrefix.hpp"
#include "VeltConfigurator.hpp"
#include "VeltModule.hpp"

#include "Static/StaticResource.hpp"
#include "Static/StaticResources.hpp"
