/*
 * Registers the framework's services, action endpoint and static resources into the application's
 * container.
 */
#include "Velt/VeltModule.hpp"

#include <Harrowick/Endpoints/Endpoint.hpp>
#include <Harrowick/Endpoints/EndpointRoute.hpp>
#include <Wendrift/Registration.hpp>

#include "Velt/ComponentEndpoint.hpp"
#include "Velt/ComponentFactory.hpp"
#include "Velt/PathProvider.hpp"
#include "Velt/Static/StaticResources.hpp"

namespace Velt {

void VeltModule::register_components(const std::shared_ptr<Wendrift::Container>& container)
{
    // One PathProvider for the application keeps action IDs stable across requests.
    container->register_singleton<PathProvider>();
    container->register_scoped<ComponentFactory>();
    // component-id is an ID issued by PathProvider and action is the escaped action name; only GET
    // is routed.
    auto route = std::make_shared<Harrowick::EndpointRoute>("/_velt/com/{component-id}/{action}",
                                                            std::initializer_list<Harrowick::Method>{Harrowick::Method::GET});
    container->register_scoped<ComponentEndpoint>()
        ->as<Harrowick::Endpoint>()
        ->with_metadata<Harrowick::EndpointRoute>(std::move(route));
    add_static_resources(container);
}

} // namespace Velt
