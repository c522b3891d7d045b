#pragma once
// Everything of libvelt-0.1.

#include "Forward.hpp"
#include "Log.hpp"

#include "Component.hpp"
#include "ComponentFactory.hpp"
#include "PageTemplate.hpp"
#include "PathProvider.hpp"
#include "Renderable.hpp"

#include "Static/StaticResource.hpp"
