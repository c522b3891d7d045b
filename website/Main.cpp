// velt-website: prints its banner, registers the site's services, pages and stylesheet
// and serves HTTP until the process is killed.

#include <glib.h>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <Harrowick/Harrowick.hpp>
#include <Velt/Velt.hpp>
#include <Wendrift/Wendrift.hpp>

#include "Components/AuroraWaveComponent.hpp"
#include "Components/CodeBlockComponent.hpp"
#include "Components/FeatureCardComponent.hpp"
#include "Components/StatCardComponent.hpp"
#include "Endpoints/AuroraCanvasEndpoint.hpp"
#include "Endpoints/AuroraStatsEndpoint.hpp"
#include "Pages/DemoPage.hpp"
#include "Pages/EcosystemPage.hpp"
#include "Pages/FeaturesPage.hpp"
#include "Pages/FreedomPage.hpp"
#include "Pages/HomePage.hpp"
#include "Program/Banner.hpp"
#include "Program/PortArgument.hpp"
#include "Program/SitePages.hpp"
#include "State/AuroraState.hpp"
#include "Styles/MainStylesheet.hpp"
#include "Templates/SiteLayoutTemplate.hpp"

namespace {

using Harrowick::EndpointRoute;
using Harrowick::FastResource;
using Harrowick::WebApplication;

// Transient first, so that the action endpoint, resolving the class by its own type,
// makes a new page; then scoped as the endpoint of its route.
template <class Page> void add_page(WebApplication& application, std::string_view route)
{
    application.add_transient<Page>();
    // route is a string_view into site_pages, copied into a std::string for the EndpointRoute.
    application.add_endpoint<Page>(std::make_shared<EndpointRoute>(std::string(route)));
}

// The page classes in the order of `site_pages`, whose routes they take.
template <class... Page> void add_pages(WebApplication& application)
{
    // A page type without its entry, or an entry without its page, stops the build here instead of
    // reading past site_pages.
    static_assert(sizeof...(Page) == site_pages.size());
    // The comma fold runs left to right, so next counts 0, 1, 2: HomePage takes
    // site_pages[0].route, FeaturesPage site_pages[1], and so on.
    std::size_t next = 0;
    (add_page<Page>(application, site_pages[next++].route), ...);
}

// Builds the stylesheet resource served at /styles/main.css; the scope argument is not used.
std::shared_ptr<FastResource> make_stylesheet(const std::shared_ptr<Wendrift::Scope>&)
{
    try {
        return FastResource::new_from_string(main_stylesheet())
            ->with_content_type("text/css; charset=utf-8")
            ->with_default_compressors();
    } catch (const std::exception& error) {
        // g_error logs and aborts the process and never returns, which is why nothing is returned
        // after the catch.
        g_error("Main:85: Failed to create main CSS resource: %s", error.what());
    }
}

void start(int argc, char** argv)
{
    // The port comes from the command line, and the banner shows it before the server is built.
    int32_t port = port_from_arguments(argc, argv);
    write_banner(stdout, port);

    auto application = std::make_shared<WebApplication>(port);
    application->use_compression();
    application->add_module<Velt::VeltModule>();
    // One AuroraState for the whole process: every page and fragment that injects it sees the same
    // aurora.
    application->add_singleton<AuroraState>();
    application->configure_with<Velt::VeltConfigurator>()->add_template<SiteLayoutTemplate>("");
    // This order must match site_pages, since add_pages pairs types and routes by position.
    add_pages<HomePage, FeaturesPage, EcosystemPage, DemoPage, FreedomPage>(*application);
    // The components and the two fragments are transient, so each resolution makes a new instance.
    application->add_transient<AuroraWaveComponent>();
    application->add_transient<AuroraCanvasEndpoint>();
    application->add_transient<AuroraStatsEndpoint>();
    application->add_transient<FeatureCardComponent>();
    application->add_transient<CodeBlockComponent>();
    application->add_transient<StatCardComponent>();
    application->add_startup_endpoint<FastResource>(std::make_shared<EndpointRoute>("/styles/main.css"),
                                                    &make_stylesheet);
    application->run();
}

} // namespace

int main(int argc, char** argv)
{
    try {
        start(argc, argv);
    } catch (const std::exception& error) {
        // An exception escaping start prints one "Error:" line on stderr and ends the process with
        // status 1.
        std::fprintf(stderr, "Error: %s\n", error.what());
        return 1;
    }
    return 0;
}
