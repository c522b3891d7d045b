// The web application: its port, its registration helpers, start-up and configuration
// objects.

#include <Harrowick/Harrowick.hpp>
#include <Wendrift/Wendrift.hpp>

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "HttpHarness.hpp"
#include "LogCapture.hpp"

using namespace Harrowick;
using HarrowickTests::HttpClient;
using HarrowickTests::TestApp;

namespace {

// Sets HARROWICK_PORT (or unsets it) for one scope.
class PortVariable {
public:
    explicit PortVariable(const char* value)
    {
        // The current value is saved before it is replaced, so that the destructor can put it
        // back; a null `value` unsets the variable instead of setting it.
        if (const char* old = g_getenv("HARROWICK_PORT"))
            old_ = old;
        if (value)
            g_setenv("HARROWICK_PORT", value, TRUE);
        else
            g_unsetenv("HARROWICK_PORT");
    }
    // Restores the value saved by the constructor, or unsets the variable again when it was unset
    // before.
    ~PortVariable()
    {
        if (old_)
            g_setenv("HARROWICK_PORT", old_->c_str(), TRUE);
        else
            g_unsetenv("HARROWICK_PORT");
    }

private:
    // Empty when HARROWICK_PORT was unset at construction, which makes the destructor unset it.
    std::optional<std::string> old_;
};

// Each row gives a constructor port, a HARROWICK_PORT value and the port expected: a given port
// wins over the variable (9000 over "3000"), neither gives 8080, "3000abc" reads its leading
// digits as 3000, "letters" gives 0, " +42" gives 42, and a given 0 stays 0.
TEST(WebApplication, ChoosesItsPortAndSaysWhichOnStandardError)
{
    struct Row {
        std::optional<int32_t> given;
        const char* variable;
        int32_t port;
    };
    const std::vector<Row> rows{
        {9000, "3000", 9000}, {std::nullopt, nullptr, 8080},    {std::nullopt, "3000abc", 3000},
        {std::nullopt, "letters", 0}, {std::nullopt, " +42", 42}, {0, nullptr, 0},
    };
    for (const Row& row : rows) {
        // Labels any failure with the variable's value, so both unset rows share the label
        // "(unset)".
        SCOPED_TRACE(row.variable ? row.variable : "(unset)");
        // Declared inside the loop, so the variable is restored at the end of every row before the
        // next is set.
        PortVariable variable(row.variable);
        // Capture starts before construction because the constructor itself writes the port line.
        testing::internal::CaptureStderr();
        WebApplication app(row.given);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[Harrowick] Web application using port " + std::to_string(row.port) + "\n");
        EXPECT_EQ(app.get_port(), row.port);
    }
}

TEST(WebApplication, RefusesAPortOutsideTheRange)
{
    QuorvaleTests::expect_error<IOError>([] { WebApplication app(70000); }, IOError::Code::INVALID_ARGUMENT,
                                         "Port 70000 is outside the range 0 to 65535");
    QuorvaleTests::expect_error<IOError>([] { WebApplication app(-1); }, IOError::Code::INVALID_ARGUMENT,
                                         "Port -1 is outside the range 0 to 65535");
    // The variable stays set until the end of the test, so the default-constructed application
    // reads 99999 from it, and the message names its source.
    PortVariable variable("99999");
    QuorvaleTests::expect_error<IOError>([] { WebApplication app; }, IOError::Code::INVALID_ARGUMENT,
                                         "Port 99999 (from HARROWICK_PORT) is outside the range 0 to 65535");
}

// Counts its constructions in `created`, which lets the request test tell when an endpoint
// instance was made.
class Page : public Endpoint {
public:
    QUORVALE_TYPE("Page", Endpoint)
    Page() { ++created; }
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        co_return std::make_shared<HttpStringResult>("page", StatusCode::OK);
    }
    static inline int created = 0;
};

// Derives from Page so that constructing it also raises Page::created.
class StartupPage : public Page {
public:
    QUORVALE_TYPE("StartupPage", Page)
};

// Marks every response that passes it.
class Marker : public PipelineComponent {
public:
    QUORVALE_TYPE("Marker", PipelineComponent)
    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext>,
                                                      std::shared_ptr<PipelineContext> next) override
    {
        // The rest of the pipeline runs first; the header is added to whatever result it gives,
        // including the router's 404.
        auto result = co_await next->next();
        // What set_header gives is the response passed back up the pipeline.
        co_return result->set_header("X-Marked", "yes");
    }
};

TEST(WebApplication, EndpointsAndComponentsServeInRegistrationOrderBeforeTheRouter)
{
    TestApp server;
    auto route = std::make_shared<EndpointRoute>("/page");
    // Registering an endpoint gives a registration that carries the route as metadata, provides
    // Endpoint and is scoped.
    auto registration = server.app().add_endpoint<Page>(route);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->get_metadata<EndpointRoute>()->to_array(), std::vector{route});
    EXPECT_TRUE(registration->provides(Quorvale::type_of<Endpoint>()));
    EXPECT_EQ(registration->get_lifecycle(), Wendrift::Lifecycle::SCOPED);
    server.app().add_startup_endpoint<StartupPage>(std::make_shared<EndpointRoute>("/startup"));
    server.app().add_component<Marker>();
    {
        QuorvaleTests::LogCapture log(log_domain);
        // A null route is rejected: no registration, and a critical logged in the application's
        // log domain.
        EXPECT_EQ(server.app().add_endpoint<Page>(nullptr), nullptr);
        EXPECT_EQ(log.lines, std::vector<std::string>{
                                 "Harrowick::WebApplication::add_endpoint: assertion 'route != NULL' failed"});
    }

    // Read just before start() so that only instances made from here on are counted.
    int before = Page::created;
    testing::internal::CaptureStderr();
    server.start();
    std::string started = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(started, std::regex(R"(\[Harrowick\] Intialised application in \d+ms\n)")))
        << started;
    // The startup endpoint was made during start(), the scoped one waits for a request.
    EXPECT_EQ(Page::created, before + 1);

    // The lambda runs while the server answers requests.
    server.serve_while([&] {
        HttpClient client;
        auto page = client.fetch(server.url("/page"));
        EXPECT_EQ(page.body, "page");
        EXPECT_EQ(page.headers["x-marked"], "yes");
        // The startup endpoint answers with its existing instance and adds no construction.
        EXPECT_EQ(client.fetch(server.url("/startup")).body, "page");
        // The router answers 404 and the component still runs around it.
        EXPECT_EQ(client.fetch(server.url("/none")).headers["x-marked"], "yes");
    });
    // One Page was made for the /page request, on top of the startup instance counted earlier.
    EXPECT_EQ(Page::created, before + 2);
}

// Its constructor always throws, so any attempt to create it fails.
class Fragile : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Fragile", Quorvale::Object)
    Fragile() { throw IOError(IOError::Code::FAILED, "cannot start"); }
};

TEST(WebApplication, AStartupFailurePassesOnAndStartsNothing)
{
    TestApp server;
    server.app().add_startup<Fragile>();
    testing::internal::CaptureStderr();
    // Called on the application directly; the start-up error must reach the caller, and no
    // start-up line is written.
    EXPECT_THROW(server.app().start(), IOError);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A bound port of 0 shows that the server never began listening.
    EXPECT_EQ(server.app().get_server()->get_bound_port(), 0);
}

// Takes its dependencies from inject() in member initialisers, so it can only be made by the
// container during a creation.
class Configurator : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Configurator", Quorvale::Object)
    Configurator()
        : application(Wendrift::inject<WebApplication>()), container(Wendrift::inject<Wendrift::Container>())
    {
    }
    std::shared_ptr<WebApplication> application;
    std::shared_ptr<Wendrift::Container> container;
};

class FailingModule : public Wendrift::Module {
public:
    QUORVALE_TYPE("FailingModule", Wendrift::Module)
    void register_components(const std::shared_ptr<Wendrift::Container>&) override
    {
        throw IOError(IOError::Code::FAILED, "module refused");
    }
};

TEST(WebApplication, ConfigurationObjectsAndModules)
{
    auto app = std::make_shared<WebApplication>(0);
    auto first = app->configure_with<Configurator>();
    auto second = app->configure_with<Configurator>();
    ASSERT_NE(first, nullptr);
    // configure_with makes a new instance on every call instead of sharing one.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->application, app);
    EXPECT_EQ(first->container, app->get_container());

    // The module's exception reaches the caller of add_module with its own code and message.
    QuorvaleTests::expect_error<IOError>([&] { app->add_module<FailingModule>(); }, IOError::Code::FAILED,
                                         "module refused");
}

} // namespace
