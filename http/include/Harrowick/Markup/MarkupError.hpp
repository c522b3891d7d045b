#pragma once
// The error domain of markup documents, nodes and templates.

#include <array>
#include <string_view>

#include <Quorvale/Error.hpp>

namespace Harrowick {

namespace detail {

struct MarkupErrorTag {
    enum class Code { PARSE_ERROR = 0, FILE_NOT_FOUND = 1, INVALID_HTML = 2, NODE_NOT_FOUND = 3, INVALID_OPERATION = 4 };
    static constexpr std::string_view domain = "harrowick-markup-error-quark";
    static constexpr std::string_view type_name = "HarrowickMarkupError";
    static constexpr std::array<Quorvale::ErrorCodeInfo, 5> codes{{
        {0, "HARROWICK_MARKUP_ERROR_PARSE_ERROR", "parse-error"},
        {1, "HARROWICK_MARKUP_ERROR_FILE_NOT_FOUND", "file-not-found"},
        {2, "HARROWICK_MARKUP_ERROR_INVALID_HTML", "invalid-html"},
        {3, "HARROWICK_MARKUP_ERROR_NODE_NOT_FOUND", "node-not-found"},
        {4, "HARROWICK_MARKUP_ERROR_INVALID_OPERATION", "invalid-operation"},
    }};
};

} // namespace detail

// Parse error (parsing and copying documents and templates), file not found; the other
// three codes are declared for callers and raised by nothing here.
using MarkupError = Quorvale::DomainError<detail::MarkupErrorTag>;

} // namespace Harrowick
