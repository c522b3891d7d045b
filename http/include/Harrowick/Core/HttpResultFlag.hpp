#pragma once
// How the compressors may treat a result; a set of flags combined with | and tested with &.

namespace Harrowick {

enum class HttpResultFlag : unsigned {
    // No compressor touches the response.
    DO_NOT_COMPRESS = 1,
    // A compressor does not stream a response of known length above its buffer limit.
    DO_NOT_CHUNK = 2,
};

constexpr HttpResultFlag operator|(HttpResultFlag a, HttpResultFlag b) noexcept
{
    return static_cast<HttpResultFlag>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr HttpResultFlag operator&(HttpResultFlag a, HttpResultFlag b) noexcept
{
    return static_cast<HttpResultFlag>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr HttpResultFlag operator~(HttpResultFlag a) noexcept
{
    return static_cast<HttpResultFlag>(~static_cast<unsigned>(a) & 3u);
}

} // namespace Harrowick
