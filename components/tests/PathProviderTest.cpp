/*
 * Tests the provider that gives each registered component class a random identifier under
 * /_velt/com/ and turns that identifier back into a new instance. Each test registers classes on
 * the fixture's container before calling paths(). It then asks get_action_path for a class name
 * and an action, and pulls the identifier out with the local helper. The identifier goes to
 * get_component_instance together with a scope, which resolves it through the container.
 * Registration lifetimes, unknown names, resolution errors and racing first requests are all
 * observed through these two calls.
 */
#include <set>
#include <thread>
#include <vector>

#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Wendrift::ContainerError;

namespace {

using Alpha = Fixed<"Alpha", "<p>alpha</p>">;
using Beta = Fixed<"Beta", "<p>beta</p>">;
using Unregistered = Fixed<"Unregistered", "<p>never</p>">;

// Its constructor injects Beta, which no test here registers, so building a NeedsMissing fails
// inside the container and not in the provider.
class NeedsMissing : public Component {
public:
    QUORVALE_TYPE("NeedsMissing", Component)

    NeedsMissing() : missing_(Wendrift::inject<Beta>()) {}
    std::string get_markup() override { return "<p></p>"; }

private:
    std::shared_ptr<Beta> missing_;
};

std::string identifier(const std::string& path)
{
    const std::string prefix = "/_velt/com/";
    EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
    // Returns the segment between the prefix and the next slash, so "/_velt/com/abc/Go" gives
    // "abc". EXPECT_EQ only records a failure, so a path without the prefix still returns a
    // substring and the test goes on.
    return path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
}

} // namespace

class PathProviderTest : public ComponentTest {};

TEST_F(PathProviderTest, IdentifiersAreStableRandomAndLeadBackToTheirClass)
{
    container->register_transient<Alpha>();
    container->register_transient<Beta>();
    auto provider = paths();

    const auto alpha = identifier(provider->get_action_path("Alpha", "One"));
    // Two actions of one class share the identifier, and only the final action segment differs.
    EXPECT_EQ(provider->get_action_path("Alpha", "Two"), "/_velt/com/" + alpha + "/Two");
    const auto beta = identifier(provider->get_action_path("Beta", "One"));
    EXPECT_NE(alpha, beta);
    // without_uuids replaces each UUID with "<uuid>", so an identifier made of exactly one UUID
    // comes back as that placeholder alone.
    EXPECT_EQ(without_uuids(alpha), "<uuid>");
    EXPECT_EQ(without_uuids(beta), "<uuid>");

    // The identifier resolves in the given scope: a new transient object each time.
    auto first = provider->get_component_instance(alpha, scope);
    auto second = provider->get_component_instance(alpha, scope);
    ASSERT_TRUE(std::dynamic_pointer_cast<Alpha>(first));
    // Alpha is transient, so two lookups in the same scope give two distinct objects.
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::dynamic_pointer_cast<Beta>(provider->get_component_instance(beta, container->create_scope())));

    // Unknown identifiers, type names included, give nothing without an error.
    EXPECT_EQ(provider->get_component_instance("Alpha", scope), nullptr);
    // A well-formed identifier that the provider never handed out also gives nullptr and raises no
    // error.
    EXPECT_EQ(provider->get_component_instance("00000000-0000-4000-8000-000000000000", scope), nullptr);
}

TEST_F(PathProviderTest, OnlyRegisteredComponentClassesHaveIdentifiers)
{
    // Registered with the container but not a Component, so it gets no identifier.
    class Plain : public Quorvale::Object {
    public:
        QUORVALE_TYPE("Plain", Quorvale::Object)
    };
    container->register_transient<Plain>();
    auto provider = paths();
    // The message appends the name verbatim, so the empty string ends it at "with name ".
    for (const char* name : {"Unregistered", "Plain", "alpha", ""}) {
        SCOPED_TRACE(name);
        expect_error<ContainerError>([&] { provider->get_action_path(name, "Go"); },
                                     ContainerError::Code::NOT_REGISTERED,
                                     std::string("Could not find registered component with name ") + name);
    }
    // A class known only to a scope is not searched.
    scope->register_local_transient<Unregistered>();
    expect_error<ContainerError>([&] { provider->get_action_path("Unregistered", "Go"); },
                                 ContainerError::Code::NOT_REGISTERED,
                                 "Could not find registered component with name Unregistered");
}

TEST_F(PathProviderTest, AClassRegisteredTwiceResolvesByItsFirstRegistration)
{
    container->register_transient<Alpha>();
    // The transient registration comes first and decides, so two lookups in one scope still give
    // distinct objects.
    container->register_scoped<Alpha>();
    auto provider = paths();
    const auto id = identifier(provider->get_action_path("Alpha", "Go"));
    EXPECT_NE(provider->get_component_instance(id, scope), provider->get_component_instance(id, scope));
}

TEST_F(PathProviderTest, ResolutionErrorsPassOn)
{
    container->register_transient<NeedsMissing>();
    auto provider = paths();
    // get_action_path only needs the class to be registered, so it succeeds here. The failure
    // appears when get_component_instance builds NeedsMissing and its injection of Beta fails.
    const auto id = identifier(provider->get_action_path("NeedsMissing", "Go"));
    QuorvaleTests::LogCapture log(Wendrift::log_domain);
    // The container's error code and message pass through the provider unchanged.
    expect_error<ContainerError>([&] { provider->get_component_instance(id, scope); },
                                 ContainerError::Code::NOT_REGISTERED,
                                 "Type Beta is not registered in the container: Key not found in the category index");
}

TEST_F(PathProviderTest, ConcurrentFirstRequestsDrawOneIdentifier)
{
    container->register_transient<Alpha>();
    auto provider = paths();
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    for (auto& id : ids)
        threads.emplace_back([&provider, &id] { id = identifier(provider->get_action_path("Alpha", "Go")); });
    for (auto& thread : threads)
        thread.join();
    // The set of identifiers that were read has a single element, so racing first requests draw
    // only one identifier.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
}
