/*
 * Checks what VeltModule and VeltConfigurator put into a container by reading its registrations
 * back, without serving requests. The module test pins the lifecycles of PathProvider and
 * ComponentFactory, the two endpoints with their routes, and the relative order of the module's
 * registrations. The configurator test checks that each add_template call yields its own transient
 * PageTemplate registration carrying its prefix as metadata.
 */
#include <Harrowick/Harrowick.hpp>
#include <Velt/Velt.hpp>

#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Harrowick::Endpoint;
using Harrowick::EndpointRoute;
using Wendrift::Lifecycle;

namespace {

class Frame : public PageTemplate {
public:
    QUORVALE_TYPE("Frame", PageTemplate)

    std::string get_markup() override { return "<velt-template-outlet></velt-template-outlet>"; }
};

// The route patterns held as EndpointRoute metadata on the registration, in the order they were
// attached.
std::vector<std::string> routes_of(const std::shared_ptr<Wendrift::Registration>& registration)
{
    std::vector<std::string> routes;
    for (auto& route : registration->get_metadata<EndpointRoute>()->to_array())
        routes.push_back(route->get_route());
    return routes;
}

} // namespace

TEST(VeltModuleTest, RegistersTheFrameworkInOrder)
{
    auto container = Wendrift::Container::create();
    container->register_module<VeltModule>();

    EXPECT_EQ(container->get_registration(PathProvider::static_type())->get_lifecycle(), Lifecycle::SINGLETON);
    EXPECT_EQ(container->get_registration(ComponentFactory::static_type())->get_lifecycle(), Lifecycle::SCOPED);

    auto endpoints = container->get_registrations(Endpoint::static_type())->to_array();
    // Exactly two endpoints, compared below in registration order.
    ASSERT_EQ(endpoints.size(), 2u);
    EXPECT_EQ(endpoints[0]->get_implementation_type().name(), "VeltComponentEndpoint");
    EXPECT_EQ(endpoints[0]->get_lifecycle(), Lifecycle::SCOPED);
    EXPECT_EQ(routes_of(endpoints[0]), (std::vector<std::string>{"/_velt/com/{component-id}/{action}"}));
    EXPECT_EQ(endpoints[1]->get_implementation_type().name(), "HarrowickFastResource");
    EXPECT_EQ(endpoints[1]->get_lifecycle(), Lifecycle::STARTUP);
    EXPECT_EQ(routes_of(endpoints[1]), (std::vector<std::string>{"/_velt/res/htmx.js"}));

    // The registrations come in the order the module made them.
    std::vector<std::string> order;
    for (auto& registration : container->get_all_registrations()->to_array())
        order.push_back(registration->get_implementation_type().name());
    // The index of the first registration whose implementation has this name.
    auto position = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(position("VeltPathProvider"), position("VeltComponentFactory"));
    EXPECT_LT(position("VeltComponentFactory"), position("VeltComponentEndpoint"));
    EXPECT_LT(position("VeltComponentEndpoint"), position("HarrowickFastResource"));
}

TEST(VeltConfiguratorTest, EachTemplateIsACandidateWithItsPrefix)
{
    auto container = Wendrift::Container::create();
    container->register_module<VeltModule>();
    auto configurator = container->configure_with<VeltConfigurator>();
    configurator->add_template<Frame>("");
    // The same class added twice with two prefixes gives two registrations, the second not
    // replacing the first.
    configurator->add_template<Frame>("/docs");

    auto templates = container->get_registrations(PageTemplate::static_type())->to_array();
    ASSERT_EQ(templates.size(), 2u);
    std::vector<std::string> prefixes;
    for (auto& registration : templates) {
        EXPECT_EQ(registration->get_lifecycle(), Lifecycle::TRANSIENT);
        for (auto& prefix : registration->get_metadata<TemplateRoutePrefix>()->to_array())
            prefixes.push_back(prefix->get_prefix());
    }
    // Prefixes come back in the order of the add_template calls.
    EXPECT_EQ(prefixes, (std::vector<std::string>{"", "/docs"}));
}
