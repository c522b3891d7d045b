/*
 * Tests ContainerError's codes, how Registration keeps aliases and metadata, the checks that log a
 * failed assertion and return null, and how factory errors and fixed instances pass through
 * resolution.
 */
#include "Fixtures.hpp"

using namespace Wendrift;
using namespace WendriftTests;
using Quorvale::type_of;

namespace {

class Route : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Route", Quorvale::Object)
    explicit Route(std::string given) : pattern(std::move(given)) {}
    const std::string pattern;
};

// Derives from Route, so one of its instances can be filed under Route.
class PrefixRoute : public Route {
public:
    QUORVALE_TYPE("PrefixRoute", Route)
    using Route::Route;
};

std::vector<std::string> patterns(const std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Route>>>& routes)
{
    std::vector<std::string> result;
    // Collects each route's pattern in the order the sequence gives them.
    routes->iterate([&result](const auto& route) { result.push_back(route->pattern); });
    return result;
}

} // namespace

TEST(ContainerError, CarriesItsDomainAndFourCodes)
{
    EXPECT_EQ(ContainerError::type_name(), "WendriftContainerError");
    const char* nicks[] = {"not-registered", "cycle-detected", "illegal-lifecycle-combination", "incompatible-type"};
    ASSERT_EQ(ContainerError::codes().size(), 4u);
    // The codes have the values 0 to 3 in the order of nicks, so code 0 is not-registered.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ContainerError::codes()[i].value, i);
        EXPECT_EQ(ContainerError::codes()[i].nick, nicks[i]);
    }
    EXPECT_EQ(lifecycle_values[3].nick, "startup");
}

TEST(Registration, AliasesGrowAsASetButEveryAliasIsAnnounced)
{
    // A new registration is aliased only to its implementation type.
    auto registration = Registration::create<EnglishGreeter>(ObjectFactory::of<EnglishGreeter>(), Lifecycle::TRANSIENT);
    EXPECT_EQ(to_vector(registration->get_type_aliases()),
              (std::vector<const Quorvale::Type*>{&type_of<EnglishGreeter>()}));
    EXPECT_TRUE(registration->provides(type_of<EnglishGreeter>()));
    EXPECT_FALSE(registration->provides(type_of<Greeter>()));

    std::vector<std::string> announced;
    auto connection = registration->alias_added().connect(
        [&announced](const Quorvale::Type& type) { announced.push_back(type.name()); });
    // Three calls announce three times, although the alias set only gains Greeter. An alias that
    // is already present is still announced.
    registration->as<Greeter>()->as<Greeter>()->as<EnglishGreeter>();
    connection.disconnect();
    // Made after the disconnect, so it is not recorded.
    registration->as<Greeter>();

    EXPECT_EQ(announced, (std::vector<std::string>{"Greeter", "Greeter", "EnglishGreeter"}));
    EXPECT_EQ(to_vector(registration->get_type_aliases()),
              (std::vector<const Quorvale::Type*>{&type_of<EnglishGreeter>(), &type_of<Greeter>()}));
    EXPECT_TRUE(registration->provides(type_of<Greeter>()));
    // A base the registration was not aliased to is not provided.
    EXPECT_FALSE(registration->provides(type_of<Quorvale::Object>()));
}

TEST(Registration, MetadataIsFiledUnderTheTypeNamedWhenAttached)
{
    auto registration = Registration::create<Service>(ObjectFactory::of<Service>(), Lifecycle::SCOPED);
    auto routes = registration->get_metadata<Route>();
    EXPECT_TRUE(patterns(routes).empty());

    // Each item is filed under the type given as the template argument, not under its runtime
    // type. The PrefixRoute "/second" is listed under Route, and "/prefix" only under PrefixRoute.
    registration->with_metadata<Route>(std::make_shared<Route>("/first"))
        ->with_metadata<Route>(std::make_shared<PrefixRoute>("/second"))
        ->with_metadata<PrefixRoute>(std::make_shared<PrefixRoute>("/prefix"));

    // The sequence taken before the attachments is lazy and sees them.
    EXPECT_EQ(patterns(routes), (std::vector<std::string>{"/first", "/second"}));
    EXPECT_EQ(patterns(registration->get_metadata<Route>()), (std::vector<std::string>{"/first", "/second"}));
    EXPECT_EQ(registration->get_metadata_type(type_of<PrefixRoute>())->count(), 1u);
    // Asking for a base type finds nothing, since lookup goes by the exact type an item was filed
    // under.
    EXPECT_EQ(registration->get_metadata_type(type_of<Quorvale::Object>())->count(), 0u);
}

TEST(Registration, MissingFactoryOrMetadataLogsTheFailedCheck)
{
    LogCapture log;
    // A null factory gives a null registration and logs a failed assertion instead of throwing.
    EXPECT_EQ(Registration::create<Service>(nullptr, Lifecycle::TRANSIENT), nullptr);
    // Greeter is abstract: without a delegate there is nothing to make it with.
    EXPECT_EQ(Container::create()->register_transient<Greeter>(), nullptr);
    auto registration = Registration::create<Service>(ObjectFactory::of<Service>(), Lifecycle::TRANSIENT);
    // Null metadata returns null in place of the registration, so no further calls can be chained.
    EXPECT_EQ(registration->with_metadata<Route>(nullptr), nullptr);
    // The abstract Greeter's registration logs the same message as the direct create with a null
    // factory.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Wendrift::Registration::create: assertion 'factory != NULL' failed",
                             "Wendrift::Registration::create: assertion 'factory != NULL' failed",
                             "Wendrift::Registration::with_metadata_type: assertion 'metadata != NULL' failed",
                         }));
}

TEST(Factories, DelegateErrorsPassThroughUnchanged)
{
    auto container = Container::create();
    container->register_transient<Service>([](const std::shared_ptr<Scope>&) -> std::shared_ptr<Service> {
        // The delegate throws an IndexError, a non-container error.
        throw Quorvale::IndexError(Quorvale::IndexError::Code::KEY_NOT_FOUND, "no such key");
    });
    try {
        // The error reaches the caller with its type, code and text unchanged.
        container->create_scope()->resolve<Service>();
        ADD_FAILURE() << "the delegate's error was lost";
    } catch (const Quorvale::IndexError& error) {
        EXPECT_EQ(error.error_code(), Quorvale::IndexError::Code::KEY_NOT_FOUND);
        EXPECT_EQ(error.message(), "no such key");
    }
}

TEST(Factories, InstanceFactoryHandsOutItsInstance)
{
    auto container = Container::create();
    auto instance = std::make_shared<Service>();
    auto source = Registration::create<Service>(ObjectFactory::of<Service>(), Lifecycle::TRANSIENT);
    // Although it is registered as transient, the factory hands out its one instance on every
    // resolution.
    container->register_factory<Service>(std::make_shared<InstanceFactory>(source, instance), Lifecycle::TRANSIENT);
    auto scope = container->create_scope();
    EXPECT_EQ(scope->resolve<Service>(), instance);
    EXPECT_EQ(scope->resolve<Service>(), instance);
}
