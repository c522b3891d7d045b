/*
 * Checks that ComponentFactory makes a new component on each call, and only for types registered
 * as transient components. Each test adds registrations to the fixture's container or scope and
 * then resolves the factory, which is registered scoped.
 */
#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Wendrift::ContainerError;

namespace {

using Made = Fixed<"Made", "<p>made</p>">;
using Shared = Fixed<"Shared", "<p>shared</p>">;

class NotAComponent : public Quorvale::Object {
public:
    QUORVALE_TYPE("NotAComponent", Quorvale::Object)
};

} // namespace

class ComponentFactoryTest : public ComponentTest {
protected:
    ComponentFactoryTest() { container->register_scoped<ComponentFactory>(); }

    std::shared_ptr<ComponentFactory> factory() { return scope->resolve<ComponentFactory>(); }
};

TEST_F(ComponentFactoryTest, CreatesANewTransientComponentOnEveryCall)
{
    container->register_transient<Made>();
    auto first = factory()->create<Made>();
    // create<T> and create_type reach the same registration; two calls give distinct objects of
    // the requested type.
    auto second = factory()->create_type(Made::static_type());
    ASSERT_TRUE(first);
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::dynamic_pointer_cast<Made>(second));
    EXPECT_EQ(render_body(first), "<p>made</p>");
}

TEST_F(ComponentFactoryTest, RefusesWhatItCannotCreateNew)
{
    // Registered transient but not a Component: INCOMPATIBLE_TYPE.
    container->register_transient<NotAComponent>();
    expect_error<ContainerError>([&] { factory()->create_type(NotAComponent::static_type()); },
                                 ContainerError::Code::INCOMPATIBLE_TYPE, "Type NotAComponent is not a Component");
    // Made is not registered in this test, so resolving it fails with NOT_REGISTERED.
    expect_error<ContainerError>([&] { factory()->create<Made>(); }, ContainerError::Code::NOT_REGISTERED,
                                 "Type Made is not registered in the container: Key not found in the category index");

    const std::string lifecycle_message = "Velt.ComponentFactory can only create new instances of components that "
                                          "are registered in the container as transient.";
    // Every lifecycle other than transient is refused with the same message; each lifecycle gets a
    // fresh container, so the three registrations of Shared never meet.
    for (auto lifecycle : {Wendrift::Lifecycle::SCOPED, Wendrift::Lifecycle::SINGLETON, Wendrift::Lifecycle::STARTUP}) {
        SCOPED_TRACE(static_cast<int>(lifecycle));
        auto fresh = Wendrift::Container::create();
        fresh->register_singleton<PathProvider>();
        fresh->register_scoped<ComponentFactory>();
        fresh->register_type<Shared>(lifecycle);
        auto request = fresh->create_scope();
        expect_error<ContainerError>([&] { request->resolve<ComponentFactory>()->create<Shared>(); },
                                     ContainerError::Code::ILLEGAL_LIFECYCLE_COMBINATION, lifecycle_message);
    }
}

TEST_F(ComponentFactoryTest, AScopeRegistrationComesFirst)
{
    // The container registers Made scoped and the scope registers it transient; two creates still
    // differ, so the scope's registration is the one used.
    container->register_scoped<Made>();
    scope->register_local_transient<Made>();
    auto made = factory()->create<Made>();
    EXPECT_NE(made, factory()->create<Made>());
}
