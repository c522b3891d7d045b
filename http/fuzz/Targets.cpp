/*
 * Implements the two fuzz targets, which feed the form-body and request-target parsers and abort
 * the process through check() when a property of their output fails. The form target runs each
 * split twice, once unbounded and once at a limit of four fields. The count from the first pass
 * then fixes what the bounded pass may report. The target parser is checked on the query string it
 * extracts and on every decoded path segment.
 */
#include "Targets.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Core/TargetParsing.hpp"
#include "Data/FormParsing.hpp"

namespace HarrowickFuzz {

namespace {

// Small, so that short inputs reach the refusal too.
constexpr size_t field_limit = 4;

// Prints the broken invariant to stderr and aborts, so the fuzzer records the input as a crash.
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
    // With no newline the whole input is the content type and the body is an empty span.
    auto body = newline == std::string::npos ? input.last(0) : input.subspan(newline + 1);

    auto boundary = Harrowick::detail::find_boundary(content_type);
    if (!boundary) {
        size_t all = 0;
        // SIZE_MAX means no limit, so `all` counts every pair the body holds.
        Harrowick::detail::split_urlencoded(body, SIZE_MAX, [&](const std::string& name, const std::string& value) {
            check(name.size() + value.size() <= body.size(), "a pair is no longer than the body");
            ++all;
        });
        size_t bounded = 0;
        const bool whole = Harrowick::detail::split_urlencoded(
            body, field_limit, [&](const std::string&, const std::string&) { ++bounded; });
        // The bounded pass is all or nothing. With five pairs and a limit of 4 it must return
        // false and report none; with three it must return true and report all three.
        check(whole ? bounded == all : bounded == 0, "a refused body reports no pair, an accepted one all");
        check(all <= field_limit || !whole, "no more pairs than the limit are reported");
        return;
    }
    check(content_type.find(*boundary) != std::string::npos, "the boundary comes from the content type");
    // Starts at the body's first byte; each part must begin at or after the previous part's end
    // and finish inside the body.
    const uint8_t* previous_end = body.data();
    size_t all = 0;
    Harrowick::detail::split_multipart(body, *boundary, SIZE_MAX, [&](const Harrowick::detail::MultipartPart& part) {
        check(!part.name.empty(), "a part has a name");
        check(!part.filename || !part.filename->empty(), "a file name is not empty");
        check(part.content.data() >= previous_end, "parts come in order without overlapping");
        check(part.content.data() + part.content.size() <= body.data() + body.size(), "a part lies in the body");
        previous_end = part.content.data() + part.content.size();
        ++all;
    });
    size_t bounded = 0;
    const bool whole = Harrowick::detail::split_multipart(
        body, *boundary, field_limit, [&](const Harrowick::detail::MultipartPart&) { ++bounded; });
    check(whole ? bounded == all : bounded == 0, "a refused body reports no part, an accepted one all");
    check(all <= field_limit || !whole, "no more parts than the limit are reported");
}

void request_target(std::span<const uint8_t> input)
{
    std::string target(input.begin(), input.end());
    // Everything from the first zero byte on is dropped, so the target itself holds no zero byte.
    target = target.substr(0, target.find('\0'));
    std::string query = Harrowick::detail::query_string_of(target);
    check(target.find(query) != std::string::npos, "the query string is part of the target");
    for (const std::string& segment : Harrowick::detail::decode_path(target)) {
        check(!segment.empty(), "no segment is empty");
        check(segment.find('\0') == std::string::npos, "no segment holds a zero byte");
        check(segment.size() <= target.size(), "decoding never lengthens");
        // A decoded segment may hold a slash only if the raw target has an escape beginning "%2",
        // as a percent-encoded slash does.
        check(segment.find('/') == std::string::npos || target.find("%2") != std::string::npos,
              "a slash inside a segment comes from an escape");
    }
}

} // namespace HarrowickFuzz
