#pragma once
// The pipeline's own failures: a chain that runs past its last component, and a
// container with no components at all.

#include <array>
#include <string_view>

#include <Quorvale/Error.hpp>

namespace Harrowick {

namespace detail {

struct PipelineErrorTag {
    enum class Code { END_OF_PIPELINE_REACHED = 0, NO_COMPONENTS = 1 };
    static constexpr std::string_view domain = "harrowick-pipeline-error-quark";
    static constexpr std::string_view type_name = "HarrowickPipelineError";
    static constexpr std::array<Quorvale::ErrorCodeInfo, 2> codes{{
        {0, "HARROWICK_PIPELINE_ERROR_END_OF_PIPELINE_REACHED", "end-of-pipeline-reached"},
        {1, "HARROWICK_PIPELINE_ERROR_NO_COMPONENTS", "no-components"},
    }};
};

} // namespace detail

using PipelineError = Quorvale::DomainError<detail::PipelineErrorTag>;

} // namespace Harrowick
