#pragma once
// The route prefix of a page template, attached to its registration as metadata: the
// template wraps every page whose matched route pattern begins with the prefix's
// segments. The rank, the number of segments, orders the templates from outer to inner.

#include <cstdint>
#include <memory>
#include <string>

#include <Harrowick/Endpoints/RouteContext.hpp>
#include <Quorvale/DataStructures/ImmutableBuffer.hpp>
#include <Quorvale/Object.hpp>

namespace Velt {

class TemplateRoutePrefix : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("VeltTemplateRoutePrefix", Quorvale::Object)

    // The segments are the non-empty pieces between "/" characters: "" and "/" have none
    // (rank 0, matching every route), "//a//b/" has "a" and "b".
    explicit TemplateRoutePrefix(std::string prefix);

    uint32_t get_rank() const noexcept { return rank_; }
    const std::string& get_prefix() const noexcept { return prefix_; }
    const std::shared_ptr<Quorvale::DataStructures::ImmutableBuffer<std::string>>& get_prefix_segments() const noexcept
    {
        return prefix_segments_;
    }

    // Whether each prefix segment equals the segment at its position of the matched
    // route's pattern (not of the requested path), compared exactly. A null route
    // context logs a critical and matches nothing.
    bool matches_route(const std::shared_ptr<Harrowick::RouteContext>& route_context) const;

private:
    uint32_t rank_;
    std::string prefix_;
    std::shared_ptr<Quorvale::DataStructures::ImmutableBuffer<std::string>> prefix_segments_;
};

} // namespace Velt
