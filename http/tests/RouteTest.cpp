// Route patterns: their validation, matching and the parameters they capture.

#include <Harrowick/Harrowick.hpp>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"

using namespace Harrowick;

namespace {

using Segments = std::vector<std::string>;
using Parameters = std::map<std::string, std::string>;

// Gathers the context's mapped parameters into a std::map, so comparisons ignore order. A key
// appearing twice in the array would keep its last value here.
Parameters parameters_of(const RouteContext& context)
{
    Parameters result;
    for (const auto& pair : context.get_mapped_parameters()->to_array())
        result[pair->get_key()] = pair->get_value();
    return result;
}

TEST(EndpointRoute, MatchesPathsAndCapturesParameters)
{
    struct Row {
        std::string route;
        Segments path;
        bool matches;
        Parameters parameters;
    };
    // Each row gives the route, the request path already split into segments, whether it matches,
    // and the captures expected. "*" matches any path with no captures, and "/" and "" match only
    // the empty path. Literal segments are case-sensitive. A {name} takes one whole segment, even
    // one holding a space or a slash. A trailing "**" captures the rest joined by "/", or "" when
    // nothing is left, but still needs the segments before it. A repeated name keeps its first
    // value. A '*' inside a segment stands for any run of characters.
    const std::vector<Row> rows{
        {"*", {}, true, {}},
        {"*", {"a", "b", "c"}, true, {}},
        {"/", {}, true, {}},
        {"", {}, true, {}},
        {"/", {"a"}, false, {}},
        {"/features", {"features"}, true, {}},
        {"/features", {"Features"}, false, {}},
        {"/features", {"features", "x"}, false, {}},
        {"/_velt/com/{component-id}/{action}", {"_velt", "com", "abc", "Poll"}, true,
         {{"component-id", "abc"}, {"action", "Poll"}}},
        {"/_velt/com/{component-id}/{action}", {"_velt", "com", "abc"}, false, {}},
        {"/files/{name}", {"files", "a b"}, true, {{"name", "a b"}}},
        {"/files/{name}", {"files", "a/b"}, true, {{"name", "a/b"}}},
        {"/static/**", {"static"}, true, {{"**", ""}}},
        {"/static/**", {"static", "css", "site.css"}, true, {{"**", "css/site.css"}}},
        {"/static/**", {"static2", "x"}, false, {}},
        {"/static/**", {}, false, {}},
        {"/users/{id}/**", {"users", "7", "files", "x"}, true, {{"id", "7"}, {"**", "files/x"}}},
        {"/**", {}, true, {{"**", ""}}},
        {"/**", {"a", "b"}, true, {{"**", "a/b"}}},
        {"/{id}/{id}", {"1", "2"}, true, {{"id", "1"}}},
        {"/{}", {"x"}, true, {{"", "x"}}},
        {"/*/b", {"a", "b"}, true, {}},
        {"/*.css", {"site.css"}, true, {}},
        {"/*.css", {".css"}, true, {}},
        {"/*.css", {"site.cssx"}, false, {}},
        {"/ab*b", {"ab"}, true, {}},
        {"/a*b*c", {"abc"}, true, {}},
        {"/a*b*c*d", {"abcd"}, true, {}},
        {"/a*b*c*d", {"axbxcxd"}, true, {}},
        {"/a*b*c*d", {"acbd"}, false, {}},
        {"**", {"a"}, true, {}},
        {"/a**", {"abc"}, true, {}},
    };
    for (const Row& row : rows) {
        // The trace label shows only the first path segment, which is enough to tell most rows
        // apart.
        SCOPED_TRACE(row.route + " on /" + (row.path.empty() ? "" : row.path[0]) + "…");
        auto route = std::make_shared<EndpointRoute>(row.route);
        // ASSERT stops the test at the first wrong match, so captures are never compared for a
        // route that matched by mistake.
        ASSERT_EQ(route->matches(row.path), row.matches);
        if (row.matches) {
            EXPECT_EQ(parameters_of(RouteContext(route, row.path)), row.parameters);
        }
    }
}

TEST(EndpointRoute, RestOnlyAtTheEnd)
{
    // Each pattern puts "**" somewhere other than as the final whole segment: before another
    // segment, glued to text, twice, or as "***". Each one is refused when the route is
    // constructed.
    for (const std::string route : {"/a/**/b", "/a/**b", "/a/**/**", "/***"}) {
        SCOPED_TRACE(route);
        QuorvaleTests::expect_error<RouterError>([&] { EndpointRoute refused(route); },
                                                 RouterError::Code::INVALID_ROUTE_DEFINITION,
                                                 "\"/**\" can only appear at the end of a route");
    }
}

TEST(EndpointRoute, KeepsItsTextSegmentsParametersAndMethods)
{
    EndpointRoute route("/_velt/com/{component-id}/{action}", {Method::GET, Method::POST});
    EXPECT_EQ(route.get_route(), "/_velt/com/{component-id}/{action}");
    // Segments drop the leading empty piece and keep their braces, while the parameter list holds
    // the bare names in route order.
    EXPECT_EQ(route.get_route_segments()->to_array(), (Segments{"_velt", "com", "{component-id}", "{action}"}));
    EXPECT_EQ(route.get_route_parameters()->to_array(), (Segments{"component-id", "action"}));
    EXPECT_EQ(route.get_methods()->to_array(), (std::vector<Method>{Method::GET, Method::POST}));
    EXPECT_EQ(EndpointRoute("/static/**").get_route_segments()->to_array(), (Segments{"static", "**"}));
}

TEST(RouteContext, RequestedPathAndTooShortPaths)
{
    auto route = std::make_shared<EndpointRoute>("/a/{x}");
    RouteContext context(route, {"a", "b c"});
    EXPECT_EQ(context.get_requested_path(), "/a/b c");
    EXPECT_EQ(context.get_requested_path_segments()->to_array(), (Segments{"a", "b c"}));
    EXPECT_EQ(context.get_matched_route(), route);
    // An empty path is reported as "/".
    EXPECT_EQ(RouteContext(std::make_shared<EndpointRoute>("*"), {}).get_requested_path(), "/");

    // The context reads the path at each of the route's positions, so a path shorter than the
    // route fails on index 1 instead of matching partially.
    QuorvaleTests::expect_error<Quorvale::IndexError>([&] { RouteContext(route, {"a"}); },
                                                      Quorvale::IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                                                      "Tried to access index 1 on a buffer of length 1");
}

TEST(RouteContext, WithoutARouteItLogsAndHoldsOnlyThePath)
{
    QuorvaleTests::LogCapture log(log_domain);
    // With a null route, create returns nullptr and the constructor still builds a context. Each
    // logs one failed-assertion line in the library's log domain, which LogCapture collects.
    EXPECT_EQ(RouteContext::create(nullptr, {"a"}), nullptr);
    RouteContext bare(nullptr, {"a", "b"});
    EXPECT_EQ(bare.get_matched_route(), nullptr);
    EXPECT_EQ(bare.get_requested_path(), "/a/b");
    EXPECT_EQ(bare.get_requested_path_segments()->to_array(), (Segments{"a", "b"}));
    EXPECT_TRUE(parameters_of(bare).empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Harrowick::RouteContext::create: assertion 'matched_route != NULL' failed",
                             "Harrowick::RouteContext::RouteContext: assertion 'matched_route != NULL' failed"}));
    auto route = std::make_shared<EndpointRoute>("/a/{x}");
    EXPECT_EQ(parameters_of(*RouteContext::create(route, {"a", "b"})), (Parameters{{"x", "b"}}));
}

} // namespace
