// Pages whose rendering cannot finish, served over a real socket: each request answers
// 500 with one line on standard error, and the server goes on serving.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <Harrowick/Harrowick.hpp>
#include <Velt/Velt.hpp>
#include <Wendrift/Wendrift.hpp>

#include "HttpHarness.hpp"
#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Harrowick::EndpointRoute;
using Harrowick::MarkupDocument;

namespace {

// Renders into nothing at all.
class NoDocument : public Renderable {
public:
    QUORVALE_TYPE("NoDocument", Renderable)

    Harrowick::Task<std::shared_ptr<MarkupDocument>> to_document() override { co_return nullptr; }
};

// Renders into a document that has no tree.
class TreelessDocument : public Renderable {
public:
    QUORVALE_TYPE("TreelessDocument", Renderable)

    Harrowick::Task<std::shared_ptr<MarkupDocument>> to_document() override
    {
        // The document is built from a null tree, so MarkupDocument's constructor logs a failed
        // assertion. The treeless row expects that line, and it reports the same "rendered no
        // document" message as a null document.
        co_return std::make_shared<MarkupDocument>(nullptr);
    }
};

// A page whose main outlet holds a new R.
template <Text Name, class R> class OutletPage : public PageComponent {
public:
    // Name is a compile-time Text, so each instantiation has its own type name, for example
    // NoDocumentPage and TreelessPage.
    QUORVALE_TYPE(Name.value, PageComponent)

    std::string get_markup() override { return "<main><velt-outlet velt-id='main'></velt-outlet></main>"; }
    Harrowick::Task<void> prepare() override
    {
        // Each prepare puts a new R in the "main" outlet. Rendering that outlet asks R for its
        // document, which is where NoDocument and TreelessDocument fail.
        set_outlet_child("main", std::make_shared<R>());
        co_return;
    }
};

class HollowGlobal : public Component {
public:
    QUORVALE_TYPE("HollowGlobal", Component)

    std::string get_markup() override { return "<p velt-global='g'>g</p>"; }
    // to_document gives null, so asking this global source for its globals fails and the message
    // names the class.
    Harrowick::Task<std::shared_ptr<MarkupDocument>> to_document() override { co_return nullptr; }
};

class GlobalsPage : public PageComponent {
public:
    QUORVALE_TYPE("GlobalsPage", PageComponent)

    GlobalsPage() : global_(Wendrift::inject<HollowGlobal>()) {}
    std::string get_markup() override { return "<main>page</main>"; }
    Harrowick::Task<void> prepare() override
    {
        // The source is only handed over here. The failure comes later, when the rendering asks it
        // for a document.
        add_globals_from(global_);
        co_return;
    }

private:
    std::shared_ptr<HollowGlobal> global_;
};

class HollowTemplate : public PageTemplate {
public:
    QUORVALE_TYPE("HollowTemplate", PageTemplate)

    std::string get_markup() override { return "<velt-template-outlet></velt-template-outlet>"; }
    // This null document makes the rendering fail, and the message names the template, not the
    // page inside it.
    Harrowick::Task<std::shared_ptr<MarkupDocument>> to_document() override { co_return nullptr; }
};

class FailingTemplate : public PageTemplate {
public:
    QUORVALE_TYPE("FailingTemplate", PageTemplate)

    std::string get_markup() override { return "<velt-template-outlet></velt-template-outlet>"; }
    Harrowick::Task<void> prepare() override
    {
        // Thrown inside the coroutine, so it surfaces when prepare is awaited. Its message is
        // printed exactly as written.
        throw std::runtime_error("the template could not prepare");
        co_return;
    }
};

// A component, but no page template.
using NotATemplate = Fixed<"NotATemplate", "<velt-template-outlet></velt-template-outlet>">;

class TemplateOfUnknownAction : public PageTemplate {
public:
    QUORVALE_TYPE("TemplateOfUnknownAction", PageTemplate)

    std::string get_markup() override
    {
        // No row registers Nowhere, so resolving this action's path while the template renders
        // throws NOT_REGISTERED.
        return "<nav><a velt-action='Nowhere:Go'>go</a></nav><velt-template-outlet></velt-template-outlet>";
    }
};

class FailingPage : public PageComponent {
public:
    QUORVALE_TYPE("FailingPage", PageComponent)

    std::string get_markup() override { return "<main>never</main>"; }
    Harrowick::Task<void> prepare() override
    {
        // Thrown before the markup is used, so "never" does not appear in any response.
        throw std::runtime_error("the page could not prepare");
        co_return;
    }
};

class PlainPage : public PageComponent {
public:
    // Renders without fault and sits under each template row, so that only the template can fail.
    QUORVALE_TYPE("PlainPage", PageComponent)

    std::string get_markup() override { return "<main>plain</main>"; }
};

class FinePage : public PageComponent {
public:
    QUORVALE_TYPE("FinePage", PageComponent)

    std::string get_markup() override { return "<main>fine</main>"; }
};

// One failure case. setup registers what "/page" serves, message is what follows the server's
// fixed prefix on stderr, and criticals lists the lines expected on Harrowick's log domain, empty
// when none are expected.
struct Row {
    const char* name;
    // Registers what "/page" renders; "/fine" is there besides it.
    std::function<void(Harrowick::WebApplication&, VeltConfigurator&)> setup;
    // The error's message, as the server prints it.
    std::string message;
    // The criticals logged meanwhile.
    std::vector<std::string> criticals;
};

template <class P> void page(Harrowick::WebApplication& app)
{
    // Each row routes its page through this helper, so the failing endpoint is always at "/page".
    app.add_endpoint<P>(std::make_shared<EndpointRoute>("/page"));
}

// Serves what `row` registers and asks for "/page", then for "/fine".
void expect_internal_server_error(const Row& row)
{
    SCOPED_TRACE(row.name);
    HarrowickTests::TestApp server;
    server.app().add_module<VeltModule>();
    // The module and configurator are set up before the row's setup runs, so rows can call
    // add_template on the configurator.
    auto configurator = server.app().configure_with<VeltConfigurator>();
    row.setup(server.app(), *configurator);
    // "/fine" is added after the row's setup and fetched after "/page". A 200 there shows the same
    // server still serves after the 500.
    server.app().add_endpoint<FinePage>(std::make_shared<EndpointRoute>("/fine"));
    server.start();

    // Capture starts after the server has started, so it holds only lines logged while the two
    // requests run.
    QuorvaleTests::LogCapture criticals(Harrowick::log_domain);
    HarrowickTests::Response failed;
    HarrowickTests::Response fine;
    // Stderr is captured across both requests, and exactly one line is expected, so "/fine" must
    // print nothing.
    testing::internal::CaptureStderr();
    server.serve_while([&] {
        HarrowickTests::HttpClient client;
        failed = client.fetch(server.url("/page"));
        fine = client.fetch(server.url("/fine"));
    });
    // For example, the failing-page row expects "Harrowick Internal Server Error: Unhandled Error:
    // the page could not prepare" and a newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Harrowick Internal Server Error: Unhandled Error: " + row.message + "\n");
    EXPECT_EQ(failed.status, 500);
    // The response body is generic, and the error's message appears only on stderr.
    EXPECT_EQ(failed.body, "Internal Server Error");
    EXPECT_EQ(fine.status, 200);
    EXPECT_NE(fine.body.find("<main>fine</main>"), std::string::npos);
    EXPECT_EQ(criticals.lines, row.criticals);
}

// In each row a renderable, a global source or a template yields no usable document, and every row
// must still end in a 500 with a served "/fine".
TEST(RenderingFailure, WhatGivesNoDocumentIsAnInternalServerError)
{
    const std::vector<Row> rows{
        {"an outlet renderable without a document",
         [](Harrowick::WebApplication& app, VeltConfigurator&) { page<OutletPage<"NoDocumentPage", NoDocument>>(app); },
         "The NoDocument in outlet \"main\" rendered no document",
         {}},
        {"an outlet renderable whose document has no tree",
         [](Harrowick::WebApplication& app, VeltConfigurator&) {
             // Two different template arguments give two distinct page types, NoDocumentPage and
             // TreelessPage.
             page<OutletPage<"TreelessPage", TreelessDocument>>(app);
         },
         "The TreelessDocument in outlet \"main\" rendered no document",
         {"Harrowick::MarkupDocument::MarkupDocument: assertion 'existing_doc != NULL' failed"}},
        {"a global source without a document",
         [](Harrowick::WebApplication& app, VeltConfigurator&) {
             // GlobalsPage injects HollowGlobal, so the source is registered before the endpoint
             // that builds the page.
             app.get_container()->register_transient<HollowGlobal>();
             page<GlobalsPage>(app);
         },
         "The global source HollowGlobal rendered no document",
         {}},
        {"a page template without a document",
         [](Harrowick::WebApplication& app, VeltConfigurator& configurator) {
             // add_template ties HollowTemplate to the "/page" prefix, so PlainPage is rendered
             // inside it.
             configurator.add_template<HollowTemplate>("/page");
             page<PlainPage>(app);
         },
         "The HollowTemplate rendered no document",
         {}},
        {"a page template registration of a class that is no page template",
         [](Harrowick::WebApplication& app, VeltConfigurator&) {
             // A plain component is registered by hand as a PageTemplate, with route-prefix
             // metadata. The mismatch only shows when the container instantiates it for "/page",
             // and the message names both the class and the requested type.
             app.get_container()
                 ->register_transient<NotATemplate>()
                 ->as<PageTemplate>()
                 ->with_metadata<TemplateRoutePrefix>(std::make_shared<TemplateRoutePrefix>("/page"));
             page<PlainPage>(app);
         },
         "Instansiated object has type NotATemplate which is incompatible with the requested type "
         "VeltPageTemplate",
         {}},
    };
    for (const Row& row : rows)
        expect_internal_server_error(row);
}

// These failures come from prepare or from resolving an action. The thrown message is printed as
// it is, and no row expects any critical line.
TEST(RenderingFailure, ATemplateOrPageThatFailsToRenderIsAnInternalServerError)
{
    const std::vector<Row> rows{
        {"a page template that fails to prepare",
         [](Harrowick::WebApplication& app, VeltConfigurator& configurator) {
             configurator.add_template<FailingTemplate>("/page");
             page<PlainPage>(app);
         },
         "the template could not prepare",
         {}},
        {"a page template naming an unregistered component",
         [](Harrowick::WebApplication& app, VeltConfigurator& configurator) {
             configurator.add_template<TemplateOfUnknownAction>("/page");
             // PlainPage itself renders fine, so the 500 comes from the template's unknown action
             // alone.
             page<PlainPage>(app);
         },
         "Could not find registered component with name Nowhere",
         {}},
        {"a page that fails to prepare",
         [](Harrowick::WebApplication& app, VeltConfigurator&) { page<FailingPage>(app); },
         "the page could not prepare",
         {}},
    };
    for (const Row& row : rows)
        expect_internal_server_error(row);
}

} // namespace
