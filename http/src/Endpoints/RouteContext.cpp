/*
 * Records which route matched a request and what the request path was, and binds the route's
 * parameters to path segments. The constructor joins the segments into requested_path_ and maps
 * every "{name}" pattern segment to the requested segment at the same index. For a deep route it
 * also stores the segments past the pattern under "**".
 */
#include "Harrowick/Endpoints/RouteContext.hpp"

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

// A table for the parameters when the pattern captures any; none (an empty one made on
// demand) otherwise.
std::shared_ptr<RouteContext::Parameters> parameters_for(const EndpointRoute* route)
{
    // A deep route always gets a table, since the constructor stores "**" in it.
    if (route && (route->is_deep() || route->get_route_parameters()->get_length() > 0))
        return std::make_shared<RouteContext::Parameters>();
    return nullptr;
}

} // namespace

RouteContext::RouteContext(std::shared_ptr<EndpointRoute> matched_route, std::vector<std::string> requested_path_segments)
    : matched_route_(std::move(matched_route)), mapped_parameters_(parameters_for(matched_route_.get()))
{
    // Example: ["a", "b"] gives "/a/b", and no segments give "/".
    for (const std::string& segment : requested_path_segments)
        requested_path_ += "/" + segment;
    if (requested_path_.empty())
        requested_path_ = "/";
    requested_path_segments_ = std::make_shared<EndpointRoute::Buffer<std::string>>(std::move(requested_path_segments));
    // The path is built before this check, so a context without a route still reports it.
    if (!detail::require(matched_route_ != nullptr, "Harrowick::RouteContext::RouteContext", "matched_route != NULL"))
        return;

    const auto& pattern = matched_route_->get_prefix_segments();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::string& segment = pattern[i];
        // Example: pattern ["users", "{id}"] with request ["users", "42"] maps id to "42".
        if (segment.size() >= 2 && segment.front() == '{' && segment.back() == '}')
            mapped_parameters_.get()->add(segment.substr(1, segment.size() - 2),
                                          requested_path_segments_->get(static_cast<uint32_t>(i)));
    }
    if (matched_route_->is_deep()) {
        std::string rest;
        uint32_t length = requested_path_segments_->get_length();
        // Example: pattern ["static"] with request ["static", "css", "a.css"] gives "**" as
        // "css/a.css"; no further segments give "".
        for (uint32_t i = static_cast<uint32_t>(pattern.size()); i < length; ++i)
            rest += (rest.empty() ? "" : "/") + requested_path_segments_->get(i);
        mapped_parameters_.get()->add("**", rest);
    }
}

std::shared_ptr<RouteContext> RouteContext::create(std::shared_ptr<EndpointRoute> matched_route,
                                                   std::vector<std::string> requested_path_segments)
{
    if (!detail::require(matched_route != nullptr, "Harrowick::RouteContext::create", "matched_route != NULL"))
        return nullptr;
    return std::make_shared<RouteContext>(std::move(matched_route), std::move(requested_path_segments));
}

} // namespace Harrowick
