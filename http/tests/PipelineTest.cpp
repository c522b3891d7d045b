// The pipeline: the order of its components, its own errors, errors passing through,
// and the request scope its components live in.

#include <Harrowick/Harrowick.hpp>
#include <Wendrift/Wendrift.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"
#include "MainLoop.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;
using QuorvaleTests::expect_error;

namespace {

// Builds a context for an HTTP/1.1 request with the given target and method, using new header and
// text catalogues, a new ServerInput and std::nullopt for the last argument.
std::shared_ptr<HttpContext> context_for(const std::string& target, const std::string& method = "GET")
{
    return HttpContext::create(HttpRequest::create(target, method, "HTTP/1.1", new_header_catalogue(),
                                                   std::make_shared<ServerInput>(), new_text_catalogue(),
                                                   new_text_catalogue(), std::nullopt));
}

// Shared by every Recorder instance; SetUp clears it so each test starts with an empty trace.
std::vector<std::string> trace;

// Records entering and leaving; the last one answers itself.
template <char Name, bool Last = false> class Recorder : public PipelineComponent {
public:
    QUORVALE_TYPE("Recorder", PipelineComponent)

    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext>,
                                                      std::shared_ptr<PipelineContext> next) override
    {
        trace.push_back(std::string(1, Name) + " in");
        std::shared_ptr<HttpResult> result;
        // The last recorder resumes on the main loop and answers "from C" itself, without calling
        // next. That answer is the 6 bytes checked as content length.
        if (Last) {
            co_await detail::ResumeOnMain{};
            result = std::make_shared<HttpStringResult>("from C", StatusCode::OK);
        } else {
            // Every other recorder awaits the rest of the pipeline, so its "out" comes only after
            // the later components finish. This gives the reverse order on the way out.
            result = co_await next->next();
        }
        trace.push_back(std::string(1, Name) + " out");
        co_return result;
    }
};

class Failing : public PipelineComponent {
public:
    QUORVALE_TYPE("Failing", PipelineComponent)
    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext>,
                                                      std::shared_ptr<PipelineContext>) override
    {
        // Switches to the main loop before throwing, so the error is raised only after the
        // coroutine has suspended.
        co_await detail::ResumeOnMain{};
        throw IOError(IOError::Code::NOT_SUPPORTED, "last one failed");
    }
};

// A scoped service, counted, and a component that records what its request scope gives.
class RequestState : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("RequestState", Quorvale::Object)
    RequestState() { ++alive; }
    ~RequestState() override { --alive; }
    // Rises in the constructor and falls in the destructor; zero means no instance is still held
    // anywhere.
    static inline int alive = 0;
};

struct Seen {
    std::shared_ptr<HttpContext> context;
    std::shared_ptr<RequestState> state;
};
// Holds the context and state each Observer was given. These references keep RequestState
// instances alive until seen is cleared.
std::vector<Seen> seen;

class Observer : public PipelineComponent {
public:
    QUORVALE_TYPE("Observer", PipelineComponent)
    Observer() : context_(Wendrift::inject<HttpContext>()), state_(Wendrift::inject<RequestState>()) {}

    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext>,
                                                      std::shared_ptr<PipelineContext> next) override
    {
        seen.push_back({context_, state_});
        co_return co_await next->next();
    }

private:
    // Both are injected at construction from the scope the pipeline creates the Observer in.
    std::shared_ptr<HttpContext> context_;
    std::shared_ptr<RequestState> state_;
};

class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        trace.clear();
        seen.clear();
    }
    // Clearing seen here releases the RequestState instances it holds, even when a test stops
    // before its own clear.
    void TearDown() override { seen.clear(); }

    // Each component is registered as scoped and exposed as a PipelineComponent. Registration
    // order is the order the pipeline enters them, as the first test shows.
    template <class T> void add() { container->register_scoped<T>()->template as<PipelineComponent>(); }

    std::shared_ptr<Wendrift::Container> container = Wendrift::Container::create();
    std::shared_ptr<Pipeline> pipeline = std::make_shared<Pipeline>(container);
};

TEST_F(PipelineTest, ComponentsAreEnteredInRegistrationOrderAndLeftInReverse)
{
    add<Recorder<'A'>>();
    add<Recorder<'B'>>();
    add<Recorder<'C', true>>();
    add<Failing>(); // after a component that answers: never reached
    auto result = await_result(pipeline->run(context_for("/")));
    ASSERT_NE(result, nullptr);
    // 6 bytes: the length of "from C".
    EXPECT_EQ(result->get_content_length(), 6u);
    EXPECT_EQ(trace, (std::vector<std::string>{"A in", "B in", "C in", "C out", "B out", "A out"}));
}

TEST_F(PipelineTest, ItsOwnErrors)
{
    // With no components, run fails with NO_COMPONENTS. With one recorder that calls next and has
    // nothing after it, run fails with END_OF_PIPELINE_REACHED.
    expect_error<PipelineError>([&] { await_result(pipeline->run(context_for("/"))); },
                                PipelineError::Code::NO_COMPONENTS, "No components in pipeline");
    add<Recorder<'A'>>();
    expect_error<PipelineError>([&] { await_result(pipeline->run(context_for("/"))); },
                                PipelineError::Code::END_OF_PIPELINE_REACHED, "No more components in pipeline");
}

TEST_F(PipelineTest, AnErrorOfTheLastComponentReachesTheRunUnchanged)
{
    add<Recorder<'A'>>();
    add<Recorder<'B'>>();
    add<Failing>();
    expect_error<IOError>([&] { await_result(pipeline->run(context_for("/"))); }, IOError::Code::NOT_SUPPORTED,
                          "last one failed");
    // No "out" lines: the error passes through A and B before either records leaving.
    EXPECT_EQ(trace, (std::vector<std::string>{"A in", "B in"}));
}

TEST_F(PipelineTest, ComponentsShareTheRequestScopeWhichEndsWithTheRun)
{
    container->register_scoped<RequestState>();
    add<Observer>();
    add<Observer>();
    add<Recorder<'C', true>>();
    auto first = context_for("/one");
    auto second = context_for("/two");
    await_result(pipeline->run(first));
    await_result(pipeline->run(second));
    ASSERT_EQ(seen.size(), 4u);
    // Each run passes through two Observers, so entries 0 and 1 come from the first run and 2 and
    // 3 from the second.
    EXPECT_EQ(seen[0].context, first);
    EXPECT_EQ(seen[2].context, second);
    // Both Observers of a run share one RequestState, and each run gets a new one.
    EXPECT_EQ(seen[0].state, seen[1].state);
    EXPECT_NE(seen[0].state, seen[2].state);
    // Once seen releases its references, none remain, so the pipeline holds no RequestState after
    // its run.
    seen.clear();
    EXPECT_EQ(RequestState::alive, 0);
}

// Counts the requests it is handed.
class Counter : public PipelineComponent {
public:
    QUORVALE_TYPE("Counter", PipelineComponent)
    Task<std::shared_ptr<HttpResult>> process_request(std::shared_ptr<HttpContext>,
                                                      std::shared_ptr<PipelineContext>) override
    {
        ++calls;
        co_return std::make_shared<HttpEmptyResult>(StatusCode::OK);
    }
    int calls = 0;
};

TEST(PipelineMisuse, MissingPartsLogTheirCheckAndGiveNothing)
{
    QuorvaleTests::LogCapture log(log_domain);
    // A null container logs a failed assertion at create, in the constructor and in run. create
    // returns null, the constructed pipeline has no container, and run gives a null result.
    EXPECT_EQ(Pipeline::create(nullptr), nullptr);
    auto orphan = std::make_shared<Pipeline>(nullptr);
    EXPECT_EQ(orphan->get_container(), nullptr);
    EXPECT_EQ(await_result(orphan->run(context_for("/"))), nullptr);

    auto counter = std::make_shared<Counter>();
    EXPECT_EQ(PipelineContext::create(nullptr, counter, nullptr), nullptr);
    auto link = std::make_shared<PipelineContext>(nullptr, counter, nullptr);
    // A link with no HTTP context gives null from next and never calls the counter.
    EXPECT_EQ(await_result(link->next()), nullptr);
    EXPECT_EQ(counter->calls, 0);
    // One log line per failed check, in the order the calls were made.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Harrowick::Pipeline::create: assertion 'container != NULL' failed",
                             "Harrowick::Pipeline::Pipeline: assertion 'container != NULL' failed",
                             "Harrowick::Pipeline::run: assertion 'container != NULL' failed",
                             "Harrowick::PipelineContext::create: assertion 'http_context != NULL' failed",
                             "Harrowick::PipelineContext::PipelineContext: assertion 'http_context != NULL' failed",
                             "Harrowick::PipelineContext::next: assertion 'http_context != NULL' failed"}));

    auto container = Wendrift::Container::create();
    EXPECT_EQ(Pipeline::create(container)->get_container(), container);
    // With a real context, next hands the request to the counter, which answers it, so calls
    // becomes 1.
    EXPECT_NE(await_result(PipelineContext::create(context_for("/"), counter, nullptr)->next()), nullptr);
    EXPECT_EQ(counter->calls, 1);
}

} // namespace
