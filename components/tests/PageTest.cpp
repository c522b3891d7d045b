/*
 * Serves pages inside templates to check how they nest, and checks TemplateRoutePrefix's parsing
 * and matching on its own. Template and Page make test types whose name, markup and status are
 * template arguments. Templates whose prefix matches the page's route pattern wrap it, the one of
 * lowest rank outermost and equal ranks in registration order. Each level's head elements are
 * appended to the head in nesting order, its body replaces the outlets of the level around it, and
 * the response takes the page's status.
 */
#include <Harrowick/Harrowick.hpp>
#include <Velt/Velt.hpp>

#include "ServedTest.hpp"
#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Harrowick::EndpointRoute;
using Harrowick::RouteContext;

namespace {

// Text carries a string as a template argument, read back through its value member.
template <Text Name, Text Markup, Harrowick::StatusCode Status = Harrowick::StatusCode::OK>
class Template : public PageTemplate {
public:
    QUORVALE_TYPE(Name.value, PageTemplate)

    std::string get_markup() override { return Markup.value; }
    Harrowick::StatusCode get_status() override { return Status; }
};

template <Text Name, Text Markup, Harrowick::StatusCode Status = Harrowick::StatusCode::OK>
class Page : public PageComponent {
public:
    QUORVALE_TYPE(Name.value, PageComponent)

    std::string get_markup() override { return Markup.value; }
    Harrowick::StatusCode get_status() override { return Status; }
};

using Layout = Template<"Layout", "<html><head><title>Site</title></head><body><header>site</header>"
                                  "<velt-template-outlet></velt-template-outlet><footer>end</footer></body></html>",
                        Harrowick::StatusCode::NOT_FOUND>;
using Section = Template<"Section", "<section><h2>docs</h2><velt-template-outlet></velt-template-outlet></section>">;
using Twice = Template<"Twice", "<div><velt-template-outlet></velt-template-outlet><hr>"
                                "<velt-template-outlet></velt-template-outlet></div>">;
using Sealed = Template<"Sealed", "<div>sealed</div>">;
using DocPage = Page<"DocPage", "<html><head><title>Doc</title><meta name='topic' content='x'></head>"
                                "<body><article>doc</article></body></html>",
                     Harrowick::StatusCode::CREATED>;
using PlainPage = Page<"PlainPage", "<article>plain</article>">;

// The head's and the body's children as compact markup, apart.
std::string head_and_body(const std::string& html)
{
    // Both parts are compacted and joined by " | ".
    auto document = Harrowick::MarkupDocument::new_from_string(html);
    return compact(document->get_head()->get_inner_html()) + " | " + body_of(document);
}

class Pages : public ServedTest {
protected:
    Pages()
    {
        server.app().add_module<VeltModule>();
        configurator = server.app().configure_with<VeltConfigurator>();
    }

    template <class P> void add_page(const std::string& route)
    {
        server.app().add_endpoint<P>(std::make_shared<EndpointRoute>(route));
    }

    std::shared_ptr<VeltConfigurator> configurator;
};

} // namespace

TEST_F(Pages, NestInsideTheirTemplatesOutermostFirst)
{
    // Registered before the layout, but of higher rank: inside it.
    configurator->add_template<Section>("/docs");
    // Section is registered first, yet its "/docs" prefix has rank 1 against the layout's 0, so it
    // goes inside the layout.
    configurator->add_template<Layout>("");
    add_page<DocPage>("/docs/{name}");
    add_page<PlainPage>("/plain");
    server.start();

    auto doc = get("/docs/intro");
    // 201 is DocPage's status; Layout's NOT_FOUND plays no part.
    EXPECT_EQ(doc.status, 201);
    EXPECT_EQ(doc.headers["content-type"], "text/html; charset=utf-8");
    // The head holds the layout's title before the page's title and meta; the page's own html,
    // head and body wrappers are gone, leaving only the article inside the section.
    EXPECT_EQ(head_and_body(doc.body), "<title>Site</title><title>Doc</title><meta name=\"topic\" content=\"x\"> | "
                                       "<header>site</header><section><h2>docs</h2><article>doc</article></section>"
                                       "<footer>end</footer>");

    // Only the layout matches "/plain"; the page's status, not the layout's.
    auto plain = get("/plain");
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(body_of(Harrowick::MarkupDocument::new_from_string(plain.body)),
              "<header>site</header><article>plain</article><footer>end</footer>");
}

TEST_F(Pages, EqualRanksKeepRegistrationOrderAndEveryOutletGetsACopy)
{
    // "/" has no segments, so its rank is 0, like "": Twice is registered first and is outermost,
    // and each of its two outlets gets its own copy of Section and the page.
    configurator->add_template<Twice>("/");
    configurator->add_template<Section>("");
    add_page<PlainPage>("/plain");
    server.start();
    EXPECT_EQ(body_of(Harrowick::MarkupDocument::new_from_string(get("/plain").body)),
              "<div><section><h2>docs</h2><article>plain</article></section><hr>"
              "<section><h2>docs</h2><article>plain</article></section></div>");
}

TEST_F(Pages, ATemplateWithoutOutletAbsorbsNothing)
{
    // Sealed has no outlet, so Section and the page inside it vanish, while the status is still
    // the page's 200.
    configurator->add_template<Sealed>("");
    configurator->add_template<Section>("/plain");
    add_page<PlainPage>("/plain");
    server.start();
    auto response = get("/plain");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(body_of(Harrowick::MarkupDocument::new_from_string(response.body)), "<div>sealed</div>");
}

TEST_F(Pages, ARegistrationIsACandidateForEachOfItsPrefixes)
{
    // One registration with three prefixes: "/elsewhere" does not match, while "" (rank 0) and
    // "/plain" (rank 1) both do, so Section wraps itself once.
    server.app()
        .get_container()
        ->register_transient<Section>()
        ->as<PageTemplate>()
        ->with_metadata<TemplateRoutePrefix>(std::make_shared<TemplateRoutePrefix>("/plain"))
        ->with_metadata<TemplateRoutePrefix>(std::make_shared<TemplateRoutePrefix>("/elsewhere"))
        ->with_metadata<TemplateRoutePrefix>(std::make_shared<TemplateRoutePrefix>(""));
    add_page<PlainPage>("/plain");
    server.start();
    EXPECT_EQ(body_of(Harrowick::MarkupDocument::new_from_string(get("/plain").body)),
              "<section><h2>docs</h2><section><h2>docs</h2><article>plain</article></section></section>");
}

TEST(TemplateRoutePrefixTest, SegmentsAndRank)
{
    struct Case {
        const char* prefix;
        std::vector<std::string> segments;
    };
    // "" and "/" both give no segments, doubled and trailing slashes are dropped, a missing
    // leading slash is accepted, and the rank is the segment count, e.g. 2 for "//docs//{name}/".
    for (const auto& c : std::vector<Case>{{"", {}},
                                           {"/", {}},
                                           {"/features", {"features"}},
                                           {"//docs//{name}/", {"docs", "{name}"}},
                                           {"a/b", {"a", "b"}}}) {
        SCOPED_TRACE(c.prefix);
        TemplateRoutePrefix prefix(c.prefix);
        EXPECT_EQ(prefix.get_prefix(), c.prefix);
        EXPECT_EQ(prefix.get_prefix_segments()->to_array(), c.segments);
        EXPECT_EQ(prefix.get_rank(), c.segments.size());
    }
}

TEST(TemplateRoutePrefixTest, MatchesTheRoutePatternSegmentBySegment)
{
    struct Case {
        const char* prefix;
        const char* route;
        std::vector<std::string> path;
        bool matches;
    };
    // Whole segments are compared, case-sensitively, against the start of the route pattern:
    // "/features" fails "/freedom", and a prefix longer than the pattern fails.
    const std::vector<Case> cases{
        {"", "/", {}, true},
        {"", "/anything/{at}/all", {"anything", "x", "all"}, true},
        {"/features", "/features", {"features"}, true},
        {"/features", "/features/{id}", {"features", "7"}, true},
        {"/features", "/", {}, false},
        {"/features", "/freedom", {"freedom"}, false},
        {"/Features", "/features", {"features"}, false},
        // Compared with the pattern's text, not the requested path.
        {"/docs/intro", "/docs/{name}", {"docs", "intro"}, false},
        {"/docs/{name}", "/docs/{name}", {"docs", "intro"}, true},
        {"/docs/more", "/docs", {"docs"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " against " + c.route);
        auto context = std::make_shared<RouteContext>(std::make_shared<EndpointRoute>(c.route), c.path);
        EXPECT_EQ(TemplateRoutePrefix(c.prefix).matches_route(context), c.matches);
    }
    // A route context made without a route has no pattern segments: only the empty prefix holds.
    QuorvaleTests::LogCapture criticals(Harrowick::log_domain);
    auto routeless = std::make_shared<RouteContext>(nullptr, std::vector<std::string>{"features"});
    // With no pattern segments, only a prefix of no segments can match.
    EXPECT_TRUE(TemplateRoutePrefix("").matches_route(routeless));
    EXPECT_FALSE(TemplateRoutePrefix("/features").matches_route(routeless));
}
