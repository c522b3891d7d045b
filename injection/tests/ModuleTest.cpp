/*
 * Tests modules, which are singletons that register further components as they are registered, and
 * configure_with, which makes a one-off object that can inject.
 */
#include "Fixtures.hpp"

using namespace Wendrift;
using namespace WendriftTests;
using Quorvale::type_of;

namespace {

class GreetingModule : public Module, public Counted<GreetingModule> {
public:
    QUORVALE_TYPE("GreetingModule", Quorvale::Object, Module)
    void register_components(const std::shared_ptr<Container>& container) override
    {
        // Runs during register_module, so the alias exists before any scope is created.
        container->register_transient<EnglishGreeter>()->as<Greeter>();
    }
};

class BrokenModule : public Module {
public:
    QUORVALE_TYPE("BrokenModule", Quorvale::Object, Module)
    void register_components(const std::shared_ptr<Container>& container) override
    {
        container->register_singleton<Service>();
        // Throws after registering Service. The test checks that this registration survives the
        // error.
        throw Quorvale::IndexError(Quorvale::IndexError::Code::KEY_EXISTS, "registered twice");
    }
};

class Configurator : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Configurator", Quorvale::Object)
    std::weak_ptr<Container> container = inject<Container>();
    std::shared_ptr<Greeter> greeter = inject<Greeter>();
};

} // namespace

TEST(Modules, AModuleIsASingletonMadeAtOnceThatRegistersItsComponents)
{
    auto container = Container::create();
    Tally<GreetingModule> modules;
    // register_module creates the module at once and registers it with the singleton lifecycle.
    auto registration = container->register_module<GreetingModule>();
    EXPECT_EQ(modules.made(), 1);
    EXPECT_EQ(registration->get_lifecycle(), Lifecycle::SINGLETON);
    auto scope = container->create_scope();
    EXPECT_EQ(scope->resolve<Greeter>()->greet(), "hello");
    // Resolving the module afterwards returns the cached instance and makes no new one.
    scope->resolve<GreetingModule>();
    EXPECT_EQ(modules.made(), 1);
}

TEST(Modules, AFailingModuleKeepsWhatItRegistered)
{
    auto container = Container::create();
    // The module's error comes out as it was thrown, yet the module and Service both stay
    // registered.
    EXPECT_THROW(container->register_module<BrokenModule>(), Quorvale::IndexError);
    EXPECT_TRUE(container->is_registered(type_of<BrokenModule>()));
    EXPECT_TRUE(container->is_registered(type_of<Service>()));
}

TEST(Modules, ConfigureWithMakesAnObjectThatCanInjectButIsNotKept)
{
    auto container = Container::create();
    container->register_transient<EnglishGreeter>()->as<Greeter>();
    // Creates the object with injection available, but does not register it.
    auto configurator = container->configure_with<Configurator>();
    EXPECT_EQ(configurator->container.lock(), container);
    EXPECT_EQ(configurator->greeter->greet(), "hello");
    EXPECT_FALSE(container->is_registered(type_of<Configurator>()));
}
