#pragma once
// Registering the static client resources with a container: each becomes a startup
// endpoint on its path that serves the resource from memory with its content type, an
// entity tag and the precompressed variants of the default compressors.

#include <memory>
#include <string>

#include <Wendrift/Container.hpp>

#include "StaticResource.hpp"

namespace Velt {

// Registers every static resource, in the enumeration's order, with its built-in
// content; the first failure passes on.
void add_static_resources(const std::shared_ptr<Wendrift::Container>& container);

// Registers `resource` with `data` as its content. The resource is built when the
// application creates its startup services; a failure to build it fails that start-up.
void add_static_resource_string(const std::shared_ptr<Wendrift::Container>& container, StaticResource resource,
                                std::string data);

} // namespace Velt
