#include "Targets.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Core/TargetParsing.hpp"
#include "Data/FormParsing.hpp"

namespace HarrowickFuzz {

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

void form_data(std::span<const uint8_t> input)
{
    std::string text(input.begin(), input.end());
    size_t newline = text.find('\n');
    std::string content_type = text.substr(0, newline);
    auto body = newline == std::string::npos ? input.last(0) : input.subspan(newline + 1);

    auto boundary = Harrowick::detail::find_boundary(content_type);
    if (!boundary) {
        Harrowick::detail::split_urlencoded(body, [&](const std::string& name, const std::string& value) {
            check(name.size() + value.size() <= body.size(), "a pair is no longer than the body");
        });
        return;
    }
    check(content_type.find(*boundary) != std::string::npos, "the boundary comes from the content type");
    const uint8_t* previous_end = body.data();
    Harrowick::detail::split_multipart(body, *boundary, [&](const Harrowick::detail::MultipartPart& part) {
        check(!part.name.empty(), "a part has a name");
        check(!part.filename || !part.filename->empty(), "a file name is not empty");
        check(part.content.data() >= previous_end, "parts come in order without overlapping");
        check(part.content.data() + part.content.size() <= body.data() + body.size(), "a part lies in the body");
        previous_end = part.content.data() + part.content.size();
    });
}

void request_target(std::span<const uint8_t> input)
{
    std::string target(input.begin(), input.end());
    target = target.substr(0, target.find('\0'));
    std::string query = Harrowick::detail::query_string_of(target);
    check(target.find(query) != std::string::npos, "the query string is part of the target");
    for (const std::string& segment : Harrowick::detail::decode_path(target)) {
        check(!segment.empty(), "no segment is empty");
        check(segment.find('\0') == std::string::npos, "no segment holds a zero byte");
        check(segment.size() <= target.size(), "decoding never lengthens");
        check(segment.find('/') == std::string::npos || target.find("%2") != std::string::npos,
              "a slash inside a segment comes from an escape");
    }
}

} // namespace HarrowickFuzz
