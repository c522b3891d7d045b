#pragma once
// GIO's I/O error domain as an exception: the form-data parser's refusals, the end of a
// connection, and every I/O failure that GIO reports (any GIO code fits in Code).

#include <array>
#include <string_view>

#include <Quorvale/Error.hpp>

namespace Harrowick {

namespace detail {

struct IOErrorTag {
    enum class Code {
        FAILED = 0,
        INVALID_ARGUMENT = 13,
        NOT_SUPPORTED = 15,
        CLOSED = 18,
        MESSAGE_TOO_LARGE = 46,
    };
    static constexpr std::string_view domain = "g-io-error-quark";
    static constexpr std::string_view type_name = "GIOErrorEnum";
    static constexpr std::array<Quorvale::ErrorCodeInfo, 5> codes{{
        {0, "G_IO_ERROR_FAILED", "failed"},
        {13, "G_IO_ERROR_INVALID_ARGUMENT", "invalid-argument"},
        {15, "G_IO_ERROR_NOT_SUPPORTED", "not-supported"},
        {18, "G_IO_ERROR_CLOSED", "closed"},
        {46, "G_IO_ERROR_MESSAGE_TOO_LARGE", "message-too-large"},
    }};
};

} // namespace detail

using IOError = Quorvale::DomainError<detail::IOErrorTag>;

} // namespace Harrowick
