#pragma once
// What the router found for one request: the pattern that matched, the requested path
// and its segments, and the parameters the pattern captured. Registered in the request's
// scope, so endpoints and what they create resolve it.

#include <memory>
#include <string>
#include <vector>

#include <Quorvale/DataStructures/Dictionary.hpp>
#include <Quorvale/DataStructures/ImmutableBuffer.hpp>
#include <Quorvale/Object.hpp>

#include "../Core/detail/MadeOnDemand.hpp"
#include "EndpointRoute.hpp"

namespace Harrowick {

class RouteContext : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickRouteContext", Quorvale::Object)

    using Parameters = Quorvale::DataStructures::Dictionary<std::string, std::string>;

    // Each "{name}" segment captures the path segment at its position (a repeated name
    // keeps its first value); a pattern ending in "/**" also captures the rest of the
    // path, joined with "/", under "**". A "{name}" beyond the last path segment fails
    // with the index error of the segment buffer. A null route logs "matched_route !=
    // NULL" and gives a context of the path with no route and no parameters.
    RouteContext(std::shared_ptr<EndpointRoute> matched_route, std::vector<std::string> requested_path_segments);

    // A new context; a null route logs "matched_route != NULL" and gives null.
    static std::shared_ptr<RouteContext> create(std::shared_ptr<EndpointRoute> matched_route,
                                                std::vector<std::string> requested_path_segments);

    const std::shared_ptr<EndpointRoute>& get_matched_route() const noexcept { return matched_route_; }
    // "/" followed by the decoded segments joined with "/".
    const std::string& get_requested_path() const noexcept { return requested_path_; }
    const std::shared_ptr<EndpointRoute::Buffer<std::string>>& get_requested_path_segments() const noexcept
    {
        return requested_path_segments_;
    }
    const std::shared_ptr<Parameters>& get_mapped_parameters() const noexcept { return mapped_parameters_.get(); }

private:
    std::shared_ptr<EndpointRoute> matched_route_;
    std::string requested_path_;
    std::shared_ptr<EndpointRoute::Buffer<std::string>> requested_path_segments_;
    // Made when first asked for if the pattern captures nothing.
    detail::MadeOnDemand<Parameters> mapped_parameters_;
};

} // namespace Harrowick
