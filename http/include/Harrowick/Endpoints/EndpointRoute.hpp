#pragma once
// A route pattern: which request paths an endpoint answers. Attached to endpoint
// registrations as metadata; immutable, so both server threads read it freely.
//
// Segments of the pattern (split at "/", empty ones dropped) match one decoded path
// segment each, case-sensitively: "{name}" any segment (a parameter), "*" any segment,
// text with "*" as a glob, other text exactly. "*" alone matches every path; a pattern
// ending in "/**" matches its prefix followed by any rest, which it captures under "**".
// The methods are kept but consulted by nothing.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <Quorvale/DataStructures/ImmutableBuffer.hpp>
#include <Quorvale/Object.hpp>

#include "../Core/Method.hpp"

namespace Harrowick {

class EndpointRoute : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickEndpointRoute", Quorvale::Object)

    template <class T> using Buffer = Quorvale::DataStructures::ImmutableBuffer<T>;

    // RouterError INVALID_ROUTE_DEFINITION "\"/**\" can only appear at the end of a route"
    // when "/**" appears anywhere but once at the end.
    explicit EndpointRoute(std::string route, std::initializer_list<Method> methods = {Method::GET});

    const std::shared_ptr<Buffer<Method>>& get_methods() const noexcept { return methods_; }
    const std::string& get_route() const noexcept { return route_; }
    const std::shared_ptr<Buffer<std::string>>& get_route_segments() const noexcept { return route_segments_; }
    // The names of the "{name}" segments, in order.
    const std::shared_ptr<Buffer<std::string>>& get_route_parameters() const noexcept { return route_parameters_; }

    // Whether the pattern matches the decoded path segments.
    bool matches(const std::vector<std::string>& path_segments) const;

    // Whether the pattern ends in "/**"; its prefix segments are then the segments
    // before it.
    bool is_deep() const noexcept { return deep_; }
    const std::vector<std::string>& get_prefix_segments() const noexcept { return prefix_; }

private:
    std::string route_;
    std::shared_ptr<Buffer<Method>> methods_;
    std::shared_ptr<Buffer<std::string>> route_segments_;
    std::shared_ptr<Buffer<std::string>> route_parameters_;
    bool deep_ = false;
    // The segments compared with the path: all of them, or those before "/**".
    std::vector<std::string> prefix_;
};

} // namespace Harrowick
