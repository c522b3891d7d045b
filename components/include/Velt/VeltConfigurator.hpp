#pragma once
// The application's means to register page templates with their route prefixes. Obtain
// it from the web application (configure_with<VeltConfigurator>()), which can give it the
// container; made anywhere else, its construction ends the process.

#include <concepts>
#include <memory>
#include <string>

#include <Quorvale/Object.hpp>
#include <Wendrift/Container.hpp>

#include "PageTemplate.hpp"
#include "TemplateRoutePrefix.hpp"

namespace Velt {

class VeltConfigurator : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("VeltVeltConfigurator", Quorvale::Object)

    VeltConfigurator();

    // Registers T transient as a page template wrapping the pages whose matched route
    // begins with `prefix` ("" wraps every page). Each call is a registration of its own,
    // so a class added twice is a candidate twice.
    template <std::derived_from<PageTemplate> T> void add_template(const std::string& prefix)
    {
        container_->register_transient<T>()->template as<PageTemplate>()->template with_metadata<TemplateRoutePrefix>(
            std::make_shared<TemplateRoutePrefix>(prefix));
    }

private:
    std::shared_ptr<Wendrift::Container> container_;
};

} // namespace Velt
