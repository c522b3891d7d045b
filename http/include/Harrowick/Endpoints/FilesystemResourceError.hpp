#pragma once
// The errors of setting up a filesystem resource.

#include <array>
#include <string_view>

#include <Quorvale/Error.hpp>

namespace Harrowick {

namespace detail {

struct FilesystemResourceErrorTag {
    enum class Code {
        PATH_NOT_FOUND = 0,
        // Declared for completeness; nothing raises it.
        INVALID_ROUTE = 1,
    };
    static constexpr std::string_view domain = "harrowick-filesystem-resource-error-quark";
    static constexpr std::string_view type_name = "HarrowickFilesystemResourceError";
    static constexpr std::array<Quorvale::ErrorCodeInfo, 2> codes{{
        {0, "HARROWICK_FILESYSTEM_RESOURCE_ERROR_PATH_NOT_FOUND", "path-not-found"},
        {1, "HARROWICK_FILESYSTEM_RESOURCE_ERROR_INVALID_ROUTE", "invalid-route"},
    }};
};

} // namespace detail

using FilesystemResourceError = Quorvale::DomainError<detail::FilesystemResourceErrorTag>;

} // namespace Harrowick
