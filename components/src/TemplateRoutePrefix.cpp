/*
 * Parses a template's route prefix into path segments and tests whether a matched route begins
 * with them; the segment count is the rank that orders templates.
 */
#include "Velt/TemplateRoutePrefix.hpp"

#include <vector>

#include <Harrowick/Endpoints/EndpointRoute.hpp>
#include <Quorvale/Quorvale.hpp>

#include "Velt/Log.hpp"

namespace Velt {

namespace {

// Empty pieces are dropped, so leading, trailing and doubled slashes count for nothing:
// "/admin//users/" gives "admin" and "users", and "" gives no segments.
std::vector<std::string> segments_of(const std::string& prefix)
{
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= prefix.size()) {
        auto end = prefix.find('/', start);
        if (end == std::string::npos)
            end = prefix.size();
        if (end > start)
            segments.push_back(prefix.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

} // namespace

TemplateRoutePrefix::TemplateRoutePrefix(std::string prefix) : prefix_(std::move(prefix))
{
    auto segments = segments_of(prefix_);
    rank_ = static_cast<uint32_t>(segments.size());
    prefix_segments_ = std::make_shared<Quorvale::DataStructures::ImmutableBuffer<std::string>>(std::move(segments));
}

bool TemplateRoutePrefix::matches_route(const std::shared_ptr<Harrowick::RouteContext>& route_context) const
{
    // A null route context is reported and matches nothing.
    if (!detail::require(route_context != nullptr, "Velt::TemplateRoutePrefix::matches_route",
                         "route_context != NULL"))
        return false;
    // A route context made without a route has no segments: only the empty prefix holds it.
    const auto matched = route_context->get_matched_route();
    const auto route = matched ? matched->get_route_segments()->to_array() : std::vector<std::string>{};
    const auto prefix = prefix_segments_->to_array();
    // A prefix longer than the route cannot match.
    if (prefix.size() > route.size())
        return false;
    // Segments compare whole and exactly, so prefix "adm" does not match route "admin".
    for (size_t i = 0; i < prefix.size(); ++i)
        if (prefix[i] != route[i])
            return false;
    return true;
}

} // namespace Velt
