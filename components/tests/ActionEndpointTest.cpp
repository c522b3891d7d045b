/*
 * Serves a page through the framework and checks what requests to its action paths answer. The
 * page places a new Counter in its outlet at each rendering, and the Counter's buttons get hx-get
 * paths under /_velt/com/ holding an identifier and the escaped action name. An action request
 * runs handle_action on a component, then renders that component alone; its effect on the
 * singleton Tally shows in later renderings. Further cases check identifiers that name nothing, a
 * page reached by its action path, the default action handling and a failing action.
 */
#include <atomic>
#include <mutex>

#include <Harrowick/Harrowick.hpp>
#include <Velt/Velt.hpp>

#include "ServedTest.hpp"
#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Harrowick::EndpointRoute;

namespace {

// State that outlives the per-request components, as an application keeps it.
class Tally : public Quorvale::Object {
public:
    QUORVALE_TYPE("Tally", Quorvale::Object)

    int add(int step)
    {
        // Both members take the lock, since concurrent requests share the one Tally; add returns
        // the new total read under that lock.
        std::lock_guard guard(lock_);
        return count_ += step;
    }
    int count()
    {
        std::lock_guard guard(lock_);
        return count_;
    }

private:
    std::mutex lock_;
    int count_ = 0;
};

// A counter whose actions change the shared tally and record the action they were given.
class Counter : public Component {
public:
    QUORVALE_TYPE("Counter", Component)

    Counter() : tally_(Wendrift::inject<Tally>()) { ++created; }

    std::string get_markup() override
    {
        // An empty type before the colon names the component's own type, so all three paths name
        // Counter; the second action holds a space and a slash to check that both are escaped in
        // the path.
        return "<div><span velt-id='count'></span><button velt-action=':Increment'>+</button>"
               "<button velt-action=':two words/x'>?</button><button velt-action=':Fail'>!</button></div>";
    }
    // The span is filled at each rendering from the shared tally, so an answer shows the count
    // left by earlier actions.
    Harrowick::Task<void> prepare() override
    {
        get("count")->set_text_content(std::to_string(tally_->count()));
        co_return;
    }
    Harrowick::Task<void> handle_action(std::string action) override
    {
        // Kept in a static so the test can read the action after the request's objects are gone.
        last_action() = action;
        // The test expects status 500 for this action.
        if (action == "Fail")
            throw Wendrift::ContainerError(Wendrift::ContainerError::Code::CYCLE_DETECTED, "action failed");
        if (action == "Increment")
            tally_->add(1);
        co_return;
    }

    static std::string& last_action()
    {
        static std::string action;
        return action;
    }
    // Counts constructions so a test can show that refused requests made no Counter.
    static inline std::atomic<int> created{0};

private:
    // The singleton Tally, the same object for every request's Counter.
    std::shared_ptr<Tally> tally_;
};

// A component that keeps the default action handling.
using Still = Fixed<"Still", "<p velt-action=':Anything'>still</p>">;

// Registered with the empty prefix, so it wraps every page; its header must be absent from action
// answers.
class Layout : public PageTemplate {
public:
    QUORVALE_TYPE("ActionLayout", PageTemplate)

    std::string get_markup() override
    {
        return "<header>site</header><velt-template-outlet></velt-template-outlet>";
    }
};

// A page that places a new counter in its outlet at every rendering.
class CounterPage : public PageComponent {
public:
    QUORVALE_TYPE("CounterPage", PageComponent)

    CounterPage() : factory_(Wendrift::inject<ComponentFactory>()) {}

    // The velt-id names the outlet that set_outlet_child fills in prepare.
    std::string get_markup() override { return "<main><velt-outlet velt-id='counter'></velt-outlet></main>"; }
    Harrowick::Task<void> prepare() override
    {
        // A new Counter at each rendering, which the factory can make only because Counter is
        // registered transient.
        set_outlet_child("counter", factory_->create<Counter>());
        co_return;
    }

private:
    std::shared_ptr<ComponentFactory> factory_;
};

class ActionEndpoint : public ServedTest {
protected:
    ActionEndpoint()
    {
        auto& app = server.app();
        app.add_module<VeltModule>();
        app.configure_with<VeltConfigurator>()->add_template<Layout>("");
        // A singleton, so the count survives the end of each request's scope.
        app.add_singleton<Tally>();
        app.add_transient<Counter>();
        app.add_transient<Still>();
        // Transient first, as an application registers its pages: actions make new pages.
        app.add_transient<CounterPage>();
        app.add_endpoint<CounterPage>(std::make_shared<EndpointRoute>("/counter"));
    }

    std::string action_path(const std::string& type_name, const std::string& action)
    {
        // A throwaway scope is enough because the test expects the same path here as in the served
        // page for the same type and action.
        return server.app().get_container()->create_scope()->resolve<PathProvider>()->get_action_path(type_name,
                                                                                                         action);
    }

    // The action paths of a rendering, in document order.
    static std::vector<std::string> action_paths(const std::string& html)
    {
        std::vector<std::string> paths;
        auto document = Harrowick::MarkupDocument::new_from_string(html);
        // The paths come back in document order, matching the Counter's button order.
        for (auto& element : document->select("//*[@hx-get]")->to_array())
            paths.push_back(*element->get_attribute("hx-get"));
        return paths;
    }

    static std::string body_text(const std::string& html)
    {
        return body_of(Harrowick::MarkupDocument::new_from_string(html));
    }

};

} // namespace

TEST_F(ActionEndpoint, AnActionChangesStateAndAnswersTheComponentAlone)
{
    server.start();
    auto page = get("/counter");
    ASSERT_EQ(page.status, 200);
    const auto paths = action_paths(page.body);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], action_path("Counter", "Increment"));
    // Space becomes %20 and slash %2F, so the action stays a single path segment.
    EXPECT_EQ(without_uuids(paths[1]), "/_velt/com/<uuid>/two%20words%2Fx");

    // Tally starts at 0 and rendering the page leaves it unchanged, so the first Increment shows 1
    // and the second 2.
    for (int expected = 1; expected <= 2; ++expected) {
        auto answer = get(paths[0]);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.headers["content-type"], "text/html; charset=utf-8");
        // The answer is the Counter's div alone, with neither the layout's header nor the page's
        // main, and velt-id is stripped from the span.
        EXPECT_EQ(without_uuids(body_text(answer.body)),
                  "<div><span>" + std::to_string(expected) +
                      "</span><button hx-get=\"/_velt/com/<uuid>/Increment\">+</button>"
                      "<button hx-get=\"/_velt/com/<uuid>/two%20words%2Fx\">?</button>"
                      "<button hx-get=\"/_velt/com/<uuid>/Fail\">!</button></div>");
    }
    EXPECT_EQ(Counter::last_action(), "Increment");

    // The action name arrives as it was written; identifiers stay within the process.
    EXPECT_EQ(get(paths[1]).status, 200);
    EXPECT_EQ(Counter::last_action(), "two words/x");
    auto again = get("/counter");
    // A second page rendering gives the same paths, and its new Counter reads the count of 2.
    EXPECT_EQ(action_paths(again.body), paths);
    EXPECT_NE(body_text(again.body).find("<span>2</span>"), std::string::npos);
}

TEST_F(ActionEndpoint, IdentifiersThatNameNothingAnswerTheirTexts)
{
    // Two routes that each lack one parameter, to reach the endpoint's answers for a missing
    // component ID and a missing action.
    server.app().add_endpoint<ComponentEndpoint>(std::make_shared<EndpointRoute>("/no-id/{action}"));
    server.app().add_endpoint<ComponentEndpoint>(std::make_shared<EndpointRoute>("/no-action/{component-id}"));
    server.start();
    const int created = Counter::created;

    struct Case {
        std::string target;
        long status;
        std::string body;
    };
    // A type name, or an identifier of the right form that was never issued, answers 404; a
    // missing parameter answers 400.
    const std::vector<Case> cases{
        {"/_velt/com/Counter/Increment", 404, "Invalid component ID"},
        {"/_velt/com/00000000-0000-4000-8000-000000000000/Increment", 404, "Invalid component ID"},
        {"/no-id/Increment", 400, "Missing component ID"},
        {"/no-action/whatever", 400, "Missing action"},
        // The route needs both segments: the router answers.
        {"/_velt/com/only-one", 404, "Not Found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto response = get(c.target);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
    }
    // No refused request constructed a Counter.
    EXPECT_EQ(Counter::created, created);
}

TEST_F(ActionEndpoint, PagesRenderAloneAndFailuresAnswer500)
{
    server.start();
    // A page found by its transient registration renders without its templates.
    auto page = get(action_path("CounterPage", "Anything"));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(body_text(page.body).rfind("<main><div><span>", 0), 0u);

    // Still keeps the default handle_action, and its answer still carries the rewritten hx-get.
    auto still = get(action_path("Still", "Anything"));
    EXPECT_EQ(still.status, 200);
    EXPECT_EQ(without_uuids(body_text(still.body)), "<p hx-get=\"/_velt/com/<uuid>/Anything\">still</p>");

    // The exception thrown for Fail turns into status 500.
    EXPECT_EQ(get(action_path("Counter", "Fail")).status, 500);
}
