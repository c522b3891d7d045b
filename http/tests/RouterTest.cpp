// The endpoint router: which registration answers, its 404, the route context it
// registers, and errors of resolution.

#include <Harrowick/Harrowick.hpp>
#include <Wendrift/Wendrift.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "HttpHarness.hpp"
#include "MainLoop.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;

namespace {

std::shared_ptr<HttpContext> context_for(const std::string& target, const std::string& method = "GET")
{
    // Builds a request context for an HTTP/1.1 target. It uses an empty header catalogue, a fresh
    // ServerInput as the body, two new text catalogues, and nullopt for the last argument.
    return HttpContext::create(HttpRequest::create(target, method, "HTTP/1.1", new_header_catalogue(),
                                                   std::make_shared<ServerInput>(), new_text_catalogue(),
                                                   new_text_catalogue(), std::nullopt));
}

// Drains the whole body into a buffer sink and returns it as a raw string, so router answers can
// be compared as text.
std::string body_of(const std::shared_ptr<HttpResult>& result)
{
    auto output = std::make_shared<BufferAsyncOutput>();
    await_result(result->send_body(output));
    return output->get_buffer()->to_raw_string(false);
}

// Answers its own name and the matched route; counts its creations.
template <char Name> class Named : public Endpoint {
public:
    // Each instance resolves a RouteContext from the container while being constructed and bumps
    // created. Tests can therefore see whether a registration was ever instantiated.
    QUORVALE_TYPE("Named", Endpoint)
    Named() : injected_(Wendrift::inject<RouteContext>()) { ++created; }

    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext> route) override
    {
        // Records whether the context handed to the call is the very object injected at
        // construction. The body is the name, a space, and the matched route text, for example "r
        // /r/{id}".
        same_route_context = route == injected_;
        co_return std::make_shared<HttpStringResult>(std::string(1, Name) + " " + route->get_matched_route()->get_route(),
                                                     StatusCode::OK);
    }

    // Static inline members are per instantiation, so each Name keeps its own counter across all
    // tests in the process. Tests compare before and after rather than absolute values.
    static inline int created = 0;
    static inline bool same_route_context = false;

private:
    std::shared_ptr<RouteContext> injected_;
};

class NeedsMissing : public Endpoint {
public:
    QUORVALE_TYPE("NeedsMissing", Endpoint)
    class Missing : public virtual Quorvale::Object {
    public:
        QUORVALE_TYPE("Missing", Quorvale::Object)
    };
    // Missing is never registered, so resolving NeedsMissing makes the container fail before any
    // request is handled.
    NeedsMissing() : missing_(Wendrift::inject<Missing>()) {}
    Task<std::shared_ptr<HttpResult>> handle_request(std::shared_ptr<HttpContext>,
                                                     std::shared_ptr<RouteContext>) override
    {
        co_return nullptr;
    }

private:
    std::shared_ptr<Missing> missing_;
};

// Filed under Endpoint, but no endpoint.
class NotAnEndpoint : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("NotAnEndpoint", Quorvale::Object)
};

// The exact text that the container's INCOMPATIBLE_TYPE error is expected to carry, both from the
// pipeline and on standard error.
const std::string not_an_endpoint_message =
    "Instansiated object has type NotAnEndpoint which is incompatible with the requested type HarrowickEndpoint";

class RouterTest : public ::testing::Test {
protected:
    // Each test gets a fresh container with the router registered as a scoped PipelineComponent,
    // which is what pipeline->run goes through.
    RouterTest() { container->register_scoped<EndpointRouter>()->as<PipelineComponent>(); }

    // The `template` keyword is needed because the registration's type depends on T. Each route
    // becomes its own EndpointRoute metadata entry on one registration.
    template <class T> std::shared_ptr<Wendrift::Registration> endpoint(std::initializer_list<std::string> routes)
    {
        auto registration = container->register_scoped<T>();
        for (const std::string& route : routes)
            registration->template with_metadata<EndpointRoute>(std::make_shared<EndpointRoute>(route));
        return registration->template as<Endpoint>();
    }

    std::string get(const std::string& target, const std::string& method = "GET")
    {
        // Runs the pipeline to completion on the main loop and returns only the body text.
        return body_of(await_result(pipeline->run(context_for(target, method))));
    }

    std::shared_ptr<Wendrift::Container> container = Wendrift::Container::create();
    std::shared_ptr<Pipeline> pipeline = std::make_shared<Pipeline>(container);
};

TEST_F(RouterTest, WithoutAMatchItAnswers404)
{
    // With no endpoint registered, the router itself answers.
    auto result = await_result(pipeline->run(context_for("/nothing")));
    EXPECT_EQ(result->get_status(), StatusCode::NOT_FOUND);
    EXPECT_EQ(result->get_headers()->try_get("Content-Type"), "text/plain");
    EXPECT_EQ(body_of(result), "Not Found");
}

TEST_F(RouterTest, TheFirstMatchingRegistrationAnswersWhateverItsPattern)
{
    // Registrations are tried in the order they were made. The second "/a" is never instantiated,
    // "*" shadows the later "/features", and the method does not restrict the match.
    endpoint<Named<'a'>>({"/a"});
    endpoint<Named<'b'>>({"/a"});
    endpoint<Named<'s'>>({"*"});
    endpoint<Named<'f'>>({"/features"});
    int b_created = Named<'b'>::created;
    EXPECT_EQ(get("/a"), "a /a");
    EXPECT_EQ(Named<'b'>::created, b_created);
    // "*" registered before /features shadows it.
    EXPECT_EQ(get("/features"), "s *");
    EXPECT_EQ(get("/anything/else", "POST"), "s *");
}

TEST_F(RouterTest, EveryRouteOfARegistrationLeadsToIt)
{
    endpoint<Named<'t'>>({"/x", "/y"});
    // A registration with no route metadata is never chosen, so "/z" falls through to the 404.
    endpoint<Named<'u'>>({}); // no route: never chosen
    EXPECT_EQ(get("/x"), "t /x");
    EXPECT_EQ(get("/y", "DELETE"), "t /y");
    EXPECT_EQ(get("/z"), "Not Found");
}

TEST_F(RouterTest, TheEndpointResolvesTheRouteContextItIsGiven)
{
    endpoint<Named<'r'>>({"/r/{id}"});
    // The flag is reset because it is a static shared with any earlier test that uses Named<'r'>.
    Named<'r'>::same_route_context = false;
    EXPECT_EQ(get("/r/7"), "r /r/{id}");
    // The context passed to handle_request and the one injected during construction must be one
    // object, so the router makes its context available before it resolves the endpoint.
    EXPECT_TRUE(Named<'r'>::same_route_context);
}

TEST_F(RouterTest, AResolutionFailureIsTheRequestsError)
{
    endpoint<NeedsMissing>({"/m"});
    try {
        await_result(pipeline->run(context_for("/m")));
        FAIL() << "no error";
    } catch (const Wendrift::ContainerError& error) {
        // The container's error propagates out of pipeline->run unchanged; the router does not
        // turn it into a response.
        EXPECT_EQ(error.error_code(), Wendrift::ContainerError::Code::NOT_REGISTERED);
    }
}

TEST_F(RouterTest, AnInstanceThatIsNoEndpointIsTheRequestsError)
{
    endpoint<NotAnEndpoint>({"/n"});
    QuorvaleTests::expect_error<Wendrift::ContainerError>(
        [&] { await_result(pipeline->run(context_for("/n"))); }, Wendrift::ContainerError::Code::INCOMPATIBLE_TYPE,
        not_an_endpoint_message);
}

// When served, the same failure becomes a 500 with body "Internal Server Error" and one stderr
// line per request. This holds for both the scoped and the singleton registration, and the good
// endpoint still answers afterwards.
TEST(RouterServing, AnInstanceThatIsNoEndpointIsA500AndOneLineOnStandardError)
{
    HarrowickTests::TestApp app;
    auto& web = app.app();
    web.add_scoped<NotAnEndpoint>()->with_metadata<EndpointRoute>(std::make_shared<EndpointRoute>("/scoped"))
        ->as<Endpoint>();
    web.add_singleton<NotAnEndpoint>()->with_metadata<EndpointRoute>(std::make_shared<EndpointRoute>("/singleton"))
        ->as<Endpoint>();
    web.add_endpoint<Named<'g'>>(std::make_shared<EndpointRoute>("/good"));
    app.start();
    // Standard error is captured only around serving, so exactly the two failing requests' lines
    // are expected.
    testing::internal::CaptureStderr();
    app.serve_while([&] {
        HarrowickTests::HttpClient client;
        for (const std::string target : {"/scoped", "/singleton"}) {
            SCOPED_TRACE(target);
            auto failed = client.fetch(app.url(target));
            EXPECT_EQ(failed.status, 500);
            EXPECT_EQ(failed.body, "Internal Server Error");
        }
        EXPECT_EQ(client.fetch(app.url("/good")).body, "g /good");
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Harrowick Internal Server Error: Unhandled Error: " + not_an_endpoint_message + "\n" +
                  "Harrowick Internal Server Error: Unhandled Error: " + not_an_endpoint_message + "\n");
}

} // namespace
