#pragma once
// What an application adds to bring the component framework in (WebApplication::
// add_module<VeltModule>()): the path provider (singleton), the component factory
// (scoped), the action endpoint (scoped, on "/_velt/com/{component-id}/{action}") and
// the static client resources (startup endpoints under "/_velt/res/"), in that order.

#include <memory>

#include <Wendrift/Container.hpp>
#include <Wendrift/Module.hpp>

namespace Velt {

class VeltModule : public Wendrift::Module {
public:
    QUORVALE_TYPE("VeltVeltModule", Wendrift::Module)

    // A route or static resource that cannot be registered stops it with its error;
    // what was registered before stays.
    void register_components(const std::shared_ptr<Wendrift::Container>& container) override;
};

} // namespace Velt
