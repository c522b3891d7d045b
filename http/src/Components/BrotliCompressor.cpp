/*
 * Picks brotli settings for response bodies and compresses them. A body held whole goes through
 * compress_bytes in one library call, with a window sized to its length and a mode chosen from its
 * Content-Type. A streamed body is wrapped by compress_chunked in a StreamingBrotliResult, whose
 * open_output builds a BrotliAsyncOutput that drives a BrotliEncoder with the same quality and
 * mode. The quality is clamped once, at construction, and each path reuses it.
 */
#include "Harrowick/Components/BrotliCompressor.hpp"

#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "BrotliEncoder.hpp"
#include "Harrowick/Core/HttpResult.hpp"
#include "Harrowick/Core/IOError.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

namespace {

// A body of unknown length gets the widest window the framework uses.
constexpr int streaming_window_bits = 22;

// The smallest window that holds a body of `length` bytes (a window of 2^w bytes holds
// 2^w - 16 of them): the encoder sizes its tables by the window, and for a page of a few
// kilobytes setting up those of a 22-bit window costs many times the compression itself.
int window_bits_for(size_t length)
{
    constexpr size_t window_gap = 16;
    // The search starts at the library's smallest window and grows one bit at a time. For 3000
    // bytes: 10 bits hold 1008, 11 bits hold 2032, and 12 bits hold 4080, so 12 is chosen. An
    // empty body keeps the smallest window, and a huge one stops at 22.
    int bits = BROTLI_MIN_WINDOW_BITS;
    while (bits < streaming_window_bits && (size_t{1} << bits) - window_gap < length)
        ++bits;
    return bits;
}

// The cast keeps the enumerator's number, so each Mode has to hold the same value as the
// BrotliEncoderMode it stands for.
BrotliEncoderMode library_mode(BrotliCompressor::Mode mode) { return static_cast<BrotliEncoderMode>(mode); }

bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) { return text.starts_with(prefix); });
}

bool ends_with_any(std::string_view text, std::initializer_list<std::string_view> suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view suffix) { return text.ends_with(suffix); });
}

} // namespace

BrotliCompressor::Mode BrotliCompressor::mode_for_content_type(const std::optional<std::string>& content_type)
{
    if (!content_type)
        return Mode::GENERIC;
    // Only ASCII letters are folded: a type from outside may hold any bytes at all.
    std::string type = *content_type;
    std::transform(type.begin(), type.end(), type.begin(), [](char c) { return g_ascii_tolower(c); });
    // A prefix test ignores any parameters. For example, "Application/JSON; charset=utf-8" is
    // lowered to "application/json; charset=utf-8" and counts as TEXT.
    if (starts_with_any(type, {"text/", "application/json", "application/xml", "application/javascript",
                               "application/x-javascript", "application/xhtml+xml"}))
        return Mode::TEXT;
    // The suffixes are tested against the whole lowered value. So "font/woff2" matches by prefix,
    // but a font type followed by a parameter is missed by the suffix test.
    if (starts_with_any(type, {"font/", "application/font-", "application/x-font-"}) ||
        ends_with_any(type, {"woff", "woff2", "ttf", "otf", "eot"}))
        return Mode::FONT;
    return Mode::GENERIC;
}

BrotliCompressor::BrotliAsyncOutput::BrotliAsyncOutput(std::shared_ptr<AsyncOutput> downstream, int quality,
                                                       Mode mode)
    : CompressingAsyncOutput(std::move(downstream), std::make_unique<detail::BrotliEncoder>(quality, library_mode(mode)))
{
}

BrotliCompressor::StreamingBrotliResult::StreamingBrotliResult(std::shared_ptr<HttpResult> inner_result, int quality,
                                                               Mode mode)
    : StreamingCompressedResult(std::move(inner_result)), quality_(quality), mode_(mode)
{
}

std::shared_ptr<CompressingAsyncOutput>
BrotliCompressor::StreamingBrotliResult::open_output(std::shared_ptr<AsyncOutput> downstream)
{
    return std::make_shared<BrotliAsyncOutput>(std::move(downstream), quality_, mode_);
}

// Any quality outside the library's range is clamped to its nearest end. For example, 20 becomes
// 11 and -3 becomes 0.
BrotliCompressor::BrotliCompressor(int quality, uint64_t max_buffer_size)
    : Compressor(max_buffer_size), quality_(std::clamp(quality, BROTLI_MIN_QUALITY, BROTLI_MAX_QUALITY))
{
}

std::vector<uint8_t> BrotliCompressor::compress_bytes(std::span<const uint8_t> data,
                                                      const std::optional<std::string>& content_type)
{
    size_t capacity = BrotliEncoderMaxCompressedSize(data.size());
    // A bound of 0 means the library could give no size for an input this large, so nothing is
    // attempted.
    if (capacity == 0)
        throw IOError(IOError::Code::FAILED, "Brotli Error");
    std::vector<uint8_t> output(capacity);
    // On the way in, this holds the room in output. The call replaces it with the count of bytes
    // it wrote, and the vector is then trimmed to that count.
    size_t encoded = capacity;
    BrotliEncoderMode mode = library_mode(mode_for_content_type(content_type));
    if (!BrotliEncoderCompress(quality_, window_bits_for(data.size()), mode, data.size(), data.data(), &encoded,
                               output.data()))
        throw IOError(IOError::Code::FAILED, "Brotli Error");
    output.resize(encoded);
    return output;
}

std::shared_ptr<HttpResult> BrotliCompressor::compress_chunked(std::shared_ptr<HttpResult> inner_result)
{
    if (!detail::require(inner_result != nullptr, "Harrowick::BrotliCompressor::compress_chunked",
                         "inner_result != NULL"))
        return nullptr;
    // The mode is fixed from the inner result's Content-Type before any of its body is streamed.
    Mode mode = mode_for_content_type(inner_result->get_headers()->try_get("Content-Type"));
    return std::make_shared<StreamingBrotliResult>(std::move(inner_result), quality_, mode);
}

} // namespace Harrowick
