#include "Harrowick/Endpoints/RouteContext.hpp"

#include <Quorvale/Quorvale.hpp>

namespace Harrowick {

RouteContext::RouteContext(std::shared_ptr<EndpointRoute> matched_route, std::vector<std::string> requested_path_segments)
    : matched_route_(std::move(matched_route)), mapped_parameters_(std::make_shared<Parameters>())
{
    for (const std::string& segment : requested_path_segments)
        requested_path_ += "/" + segment;
    if (requested_path_.empty())
        requested_path_ = "/";
    requested_path_segments_ = std::make_shared<EndpointRoute::Buffer<std::string>>(std::move(requested_path_segments));

    const auto& pattern = matched_route_->get_prefix_segments();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::string& segment = pattern[i];
        if (segment.size() >= 2 && segment.front() == '{' && segment.back() == '}')
            mapped_parameters_->add(segment.substr(1, segment.size() - 2),
                                    requested_path_segments_->get(static_cast<uint32_t>(i)));
    }
    if (matched_route_->is_deep()) {
        std::string rest;
        uint32_t length = requested_path_segments_->get_length();
        for (uint32_t i = static_cast<uint32_t>(pattern.size()); i < length; ++i)
            rest += (rest.empty() ? "" : "/") + requested_path_segments_->get(i);
        mapped_parameters_->add("**", rest);
    }
}

} // namespace Harrowick
