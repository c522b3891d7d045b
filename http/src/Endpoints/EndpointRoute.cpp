#include "Harrowick/Endpoints/EndpointRoute.hpp"

#include <string_view>

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Endpoints/RouterError.hpp"

namespace Harrowick {

namespace {

constexpr std::string_view rest_suffix = "/**";

// Empty pieces are dropped, so "/a//b/" gives "a" and "b".
std::vector<std::string> split_segments(std::string_view text)
{
    std::vector<std::string> segments;
    while (!text.empty()) {
        size_t slash = text.find('/');
        if (slash != 0)
            segments.emplace_back(text.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        text.remove_prefix(slash + 1);
    }
    return segments;
}

bool is_parameter(std::string_view segment)
{
    return segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
}

// One pattern segment against one path segment.
bool component_matches(std::string_view pattern, std::string_view value)
{
    // A parameter such as "{id}", or a lone "*", accepts any one segment.
    if (is_parameter(pattern) || pattern == "*")
        return true;
    if (pattern.find('*') == std::string_view::npos)
        return pattern == value;
    // A glob: the value begins with the first piece and ends with the last (tested apart,
    // so they may overlap), and holds the middle pieces in order in between.
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        size_t star = pattern.find('*', start);
        pieces.push_back(pattern.substr(start, star - start));
        if (star == std::string_view::npos)
            break;
        start = star + 1;
    }
    // With "a*b*c", the pieces are "a", "b" and "c", and "axbyc" passes with "b" found from
    // position 1. Since the ends are tested apart, "ab*ba" accepts "aba".
    if (!value.starts_with(pieces.front()) || !value.ends_with(pieces.back()))
        return false;
    size_t position = pieces.front().size();
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        size_t found = value.find(pieces[i], position);
        if (found == std::string_view::npos)
            return false;
        position = found + pieces[i].size();
    }
    return true;
}

void validate(std::string_view route)
{
    size_t first = route.find(rest_suffix);
    if (first == std::string_view::npos)
        return;
    bool at_end_once = route.ends_with(rest_suffix) && first == route.size() - rest_suffix.size();
    if (!at_end_once)
        throw RouterError(RouterError::Code::INVALID_ROUTE_DEFINITION, "\"/**\" can only appear at the end of a route");
}

} // namespace

EndpointRoute::EndpointRoute(std::string route, std::initializer_list<Method> methods) : route_(std::move(route))
{
    validate(route_);
    methods_ = std::make_shared<Buffer<Method>>(std::vector<Method>(methods));
    auto segments = split_segments(route_);
    std::vector<std::string> parameters;
    for (const std::string& segment : segments)
        if (is_parameter(segment))
            parameters.push_back(segment.substr(1, segment.size() - 2));
    // These keep every segment, including a final "**", while prefix_ below drops that segment for
    // a deep route.
    route_segments_ = std::make_shared<Buffer<std::string>>(segments);
    route_parameters_ = std::make_shared<Buffer<std::string>>(std::move(parameters));
    deep_ = route_.ends_with(rest_suffix);
    prefix_ = deep_ ? split_segments(std::string_view(route_).substr(0, route_.size() - rest_suffix.size()))
                    : std::move(segments);
}

bool EndpointRoute::matches(const std::vector<std::string>& path_segments) const
{
    // The route "*" matches any path, of any length.
    if (route_ == "*")
        return true;
    if (deep_ ? path_segments.size() < prefix_.size() : path_segments.size() != prefix_.size())
        return false;
    for (size_t i = 0; i < prefix_.size(); ++i)
        if (!component_matches(prefix_[i], path_segments[i]))
            return false;
    return true;
}

} // namespace Harrowick
