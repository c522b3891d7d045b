/*
 * Registers every static resource as a GET endpoint at its path, served by a FastResource built
 * from the resource's content.
 */
#include "Velt/Static/StaticResources.hpp"

#include <Harrowick/Endpoints/Endpoint.hpp>
#include <Harrowick/Endpoints/EndpointRoute.hpp>
#include <Harrowick/Endpoints/FastResource.hpp>
#include <Wendrift/Registration.hpp>

#include "Velt/Log.hpp"

namespace Velt {

void add_static_resources(const std::shared_ptr<Wendrift::Container>& container)
{
    // The content is copied into a string because the endpoint's factory keeps its own copy.
    for (const auto& info : static_resource_values)
        add_static_resource_string(container, info.value, std::string(get_content(info.value)));
}

void add_static_resource_string(const std::shared_ptr<Wendrift::Container>& container, StaticResource resource,
                                std::string data)
{
    // A null container is reported through require and nothing is registered.
    if (!detail::require(container != nullptr, "Velt::add_static_resource_string", "container != NULL"))
        return;
    // GET only; other methods on this path get no endpoint here.
    auto route = std::make_shared<Harrowick::EndpointRoute>(get_path(resource),
                                                            std::initializer_list<Harrowick::Method>{Harrowick::Method::GET});
    // Built once, when the application creates its startup services.
    container
        ->register_startup<Harrowick::FastResource>(
            [resource, data = std::move(data)](const std::shared_ptr<Wendrift::Scope>&) {
                // Sets the resource's content type and the default compressors on the served
                // string.
                return Harrowick::FastResource::new_from_string(data)
                    ->with_content_type(std::string(get_content_type(resource)))
                    ->with_default_compressors();
            })
        ->as<Harrowick::Endpoint>()
        ->with_metadata<Harrowick::EndpointRoute>(std::move(route));
}

} // namespace Velt
