#pragma once
// Declarations of the classes of libvelt-0.1, so that headers can name one another's
// classes before they are complete.

namespace Velt {

enum class StaticResource;

class Renderable;
class Component;
class PageComponent;
class PageTemplate;
class TemplateRoutePrefix;
class ComponentEndpoint;
class ComponentFactory;
class PathProvider;
class VeltModule;
class VeltConfigurator;

} // namespace Velt
