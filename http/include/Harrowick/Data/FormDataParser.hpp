#pragma once
// Turns a form submission's body into a FormData: multipart/form-data (fields and files)
// or application/x-www-form-urlencoded (fields), chosen by the content type.
//
// The body is read block by block and held in memory; a body longer than the limit is
// refused with IOError MESSAGE_TOO_LARGE as soon as it passes it, and one of more fields
// than the field limit (URL-encoded pairs, or multipart parts with headers) with the same
// error once it is read, before any field is stored. Refusals of the
// content type are IOError NOT_SUPPORTED and INVALID_ARGUMENT; the body's own read
// errors pass on unchanged. Malformed parts and pairs are skipped, never fatal.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <Quorvale/Object.hpp>

#include "../Core/AsyncInput.hpp"
#include "../Core/Task.hpp"
#include "FormData.hpp"

namespace Harrowick {

class FormDataParser : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickFormDataParser", Quorvale::Object)

    // The largest body the parser reads unless told otherwise.
    static constexpr size_t default_limit = 32 * 1024 * 1024;
    // The most fields a body may hold unless told otherwise.
    static constexpr size_t default_field_limit = 10000;

    // Multipart when the content type contains "multipart/form-data" (its boundary then
    // required), else URL-encoded when it contains "application/x-www-form-urlencoded",
    // else NOT_SUPPORTED "Unsupported content type: <content type>".
    static Task<std::shared_ptr<FormData>> parse(std::shared_ptr<AsyncInput> pipe, std::string content_type_header,
                                                 size_t limit = default_limit,
                                                 size_t field_limit = default_field_limit);
    static Task<std::shared_ptr<FormData>> parse_urlencoded(std::shared_ptr<AsyncInput> pipe,
                                                            size_t limit = default_limit,
                                                            size_t field_limit = default_field_limit);
    static Task<std::shared_ptr<FormData>> parse_multipart(std::shared_ptr<AsyncInput> pipe, std::string boundary,
                                                           size_t limit = default_limit,
                                                           size_t field_limit = default_field_limit);

    // The text after the first "boundary=", up to a ";", trimmed and without surrounding
    // double quotes; INVALID_ARGUMENT "No boundary found in multipart content type"
    // without one.
    static std::string extract_boundary(std::string_view content_type);

    // The parsing of a body already in memory (a URL-encoded body's text ends at its
    // first zero byte).
    static std::shared_ptr<FormData> parse_urlencoded_bytes(std::span<const uint8_t> body,
                                                            size_t field_limit = default_field_limit);
    static std::shared_ptr<FormData> parse_multipart_bytes(std::span<const uint8_t> body, std::string_view boundary,
                                                           size_t field_limit = default_field_limit);
};

} // namespace Harrowick
