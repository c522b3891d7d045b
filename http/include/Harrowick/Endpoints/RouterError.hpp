#pragma once
// The failures of routing. Only an invalid route pattern is raised: an unmatched request
// gets an ordinary 404 answer, and no request is refused for its method.

#include <array>
#include <string_view>

#include <Quorvale/Error.hpp>

namespace Harrowick {

namespace detail {

struct RouterErrorTag {
    enum class Code { ROUTE_NOT_FOUND = 0, METHOD_NOT_ALLOWED = 1, INVALID_ROUTE_DEFINITION = 2 };
    static constexpr std::string_view domain = "harrowick-router-error-quark";
    static constexpr std::string_view type_name = "HarrowickRouterError";
    static constexpr std::array<Quorvale::ErrorCodeInfo, 3> codes{{
        {0, "HARROWICK_ROUTER_ERROR_ROUTE_NOT_FOUND", "route-not-found"},
        {1, "HARROWICK_ROUTER_ERROR_METHOD_NOT_ALLOWED", "method-not-allowed"},
        {2, "HARROWICK_ROUTER_ERROR_INVALID_ROUTE_DEFINITION", "invalid-route-definition"},
    }};
};

} // namespace detail

using RouterError = Quorvale::DomainError<detail::RouterErrorTag>;

} // namespace Harrowick
