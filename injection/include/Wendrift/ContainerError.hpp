#pragma once
// The error domain of the container, its scopes and injection.

#include <array>
#include <string_view>

#include <Quorvale/Error.hpp>

namespace Wendrift {

namespace detail {

struct ContainerErrorTag {
    enum class Code { NOT_REGISTERED = 0, CYCLE_DETECTED = 1, ILLEGAL_LIFECYCLE_COMBINATION = 2, INCOMPATIBLE_TYPE = 3 };
    static constexpr std::string_view domain = "wendrift-container-error-quark";
    static constexpr std::string_view type_name = "WendriftContainerError";
    static constexpr std::array<Quorvale::ErrorCodeInfo, 4> codes{{
        {0, "WENDRIFT_CONTAINER_ERROR_NOT_REGISTERED", "not-registered"},
        {1, "WENDRIFT_CONTAINER_ERROR_CYCLE_DETECTED", "cycle-detected"},
        {2, "WENDRIFT_CONTAINER_ERROR_ILLEGAL_LIFECYCLE_COMBINATION", "illegal-lifecycle-combination"},
        {3, "WENDRIFT_CONTAINER_ERROR_INCOMPATIBLE_TYPE", "incompatible-type"},
    }};
};

} // namespace detail

// Not registered, cycle detected, illegal lifecycle combination, incompatible type.
using ContainerError = Quorvale::DomainError<detail::ContainerErrorTag>;

} // namespace Wendrift
