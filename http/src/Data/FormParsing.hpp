#pragma once
// Reading form bodies held in memory: the pairs of a URL-encoded body and the named parts
// of a multipart body. Free of the collections library, so that the fuzz targets compile
// it on its own; FormDataParser files what these find.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Harrowick::detail {

// The bytes as text, ending at the first zero byte.
std::string_view view_until_zero(std::span<const uint8_t> bytes);
std::string text_until_zero(std::span<const uint8_t> bytes);

// The boundary of a multipart content type: the text after the first "boundary=", up
// to a ";", trimmed and without surrounding double quotes; nothing without "boundary=".
std::optional<std::string> find_boundary(std::string_view content_type);

// Each decoded name and value of a URL-encoded body, in order ("+" is a blank; a pair
// whose name or value does not decode is skipped). The text ends at its first zero byte.
// A body of more than `max_pairs` pairs (the non-empty pieces between "&") gives false
// before any pair is decoded or reported.
bool split_urlencoded(std::span<const uint8_t> body, size_t max_pairs,
                      const std::function<void(const std::string& name, const std::string& value)>& on_pair);

struct MultipartPart {
    std::string name;
    std::optional<std::string> filename;
    std::string content_type;
    // Exactly the part's bytes, without the line break before the next boundary.
    std::span<const uint8_t> content;
};

// Each part of a multipart body that has a name, in order. The text before the first
// boundary is ignored; a part without the blank line after its headers, or without a
// name, is skipped. Content-Disposition parameters are found by name. A body of more
// than `max_parts` parts with headers gives false before any part is reported.
bool split_multipart(std::span<const uint8_t> body, std::string_view boundary, size_t max_parts,
                     const std::function<void(const MultipartPart& part)>& on_part);

} // namespace Harrowick::detail
