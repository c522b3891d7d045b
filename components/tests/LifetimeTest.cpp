// What page and action requests leave behind: nothing.

#include <atomic>
#include <mutex>
#include <vector>

#include <Harrowick/Harrowick.hpp>
#include <Velt/Velt.hpp>

#include "HttpHarness.hpp"
#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Harrowick::EndpointRoute;
using HarrowickTests::HttpClient;
using HarrowickTests::TestApp;

namespace {

// The live objects of the tracked classes, and every scope that made one.
struct Census {
    // live is constructions minus destructions, and made counts constructions only.
    std::atomic<int> live{0};
    std::atomic<int> made{0};
    std::mutex lock;
    // Weak pointers, so recording a scope does not keep it alive; every_scope_freed asks whether
    // each has expired.
    std::vector<std::weak_ptr<Wendrift::Scope>> scopes;

    void born()
    {
        ++live;
        ++made;
        std::lock_guard guard(lock);
        // Injected inside the constructor, this is the scope the object is being made in.
        scopes.push_back(Wendrift::inject<Wendrift::Scope>());
    }
    bool every_scope_freed()
    {
        std::lock_guard guard(lock);
        return std::all_of(scopes.begin(), scopes.end(), [](auto& scope) { return scope.expired(); });
    }
};

Census& census()
{
    static Census instance;
    return instance;
}

class TrackedChild : public Component {
public:
    QUORVALE_TYPE("TrackedChild", Component)

    TrackedChild() { census().born(); }
    ~TrackedChild() override { --census().live; }
    // The element is both the action's trigger and its own target, by velt-id.
    std::string get_markup() override { return "<button velt-action=':Press' velt-target='me' velt-id='me'>x</button>"; }
};

class TrackedLayout : public PageTemplate {
public:
    QUORVALE_TYPE("TrackedLayout", PageTemplate)

    TrackedLayout() { census().born(); }
    ~TrackedLayout() override { --census().live; }
    std::string get_markup() override { return "<nav>n</nav><velt-template-outlet></velt-template-outlet>"; }
};

class TrackedPage : public PageComponent {
public:
    QUORVALE_TYPE("TrackedPage", PageComponent)

    TrackedPage() : factory_(Wendrift::inject<ComponentFactory>()) { census().born(); }
    ~TrackedPage() override { --census().live; }
    std::string get_markup() override { return "<main><velt-outlet velt-id='child'></velt-outlet></main>"; }
    Harrowick::Task<void> prepare() override
    {
        auto child = factory_->create<TrackedChild>();
        set_outlet_child("child", child);
        add_globals_from(child);
        co_return;
    }

private:
    std::shared_ptr<ComponentFactory> factory_;
};

} // namespace

TEST(Lifetime, PageAndActionRequestsFreeTheirScopesPagesAndComponents)
{
    TestApp server;
    auto& app = server.app();
    app.add_module<VeltModule>();
    app.configure_with<VeltConfigurator>()->add_template<TrackedLayout>("");
    app.add_transient<TrackedChild>();
    app.add_endpoint<TrackedPage>(std::make_shared<EndpointRoute>("/page"));
    server.start();

    // Each of the 500 rounds requests the page and then one action.
    server.serve_while([&] {
        HttpClient client;
        std::string action;
        for (int i = 0; i < 500; ++i) {
            auto page = client.fetch(server.url("/page"));
            ASSERT_EQ(page.status, 200);
            // The action path is cut once from the first page (from /_velt/com/ to the closing
            // quote of the hx-get value) and reused in every round.
            if (action.empty()) {
                auto start = page.body.find("/_velt/com/");
                action = page.body.substr(start, page.body.find('"', start) - start);
            }
            ASSERT_EQ(client.fetch(server.url(action)).status, 200);
        }
    });
    // Waits for the server's outstanding work, so the counts below are read after objects have had
    // their chance to be destroyed.
    EXPECT_TRUE(server.settles());
    HarrowickTests::drain();
    // Each page request makes a layout, a page and a child (3), and each action request makes one
    // TrackedChild: 500 × 3 + 500 = 2000.
    EXPECT_EQ(census().made, 500 * 3 + 500);
    EXPECT_EQ(census().live, 0);
    EXPECT_TRUE(census().every_scope_freed());
}
