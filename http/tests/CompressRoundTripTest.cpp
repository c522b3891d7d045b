// One-shot output of the three compressors read back by the compression libraries' own
// decoders, and gzip's also by the gzip program (its own inflater, not zlib), at the sizes
// where the choice of brotli's window changes and at the compressors' one-piece limit.

#include <Harrowick/Harrowick.hpp>

#include <gio/gio.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompressionSupport.hpp"

using namespace Harrowick;
using namespace HarrowickTests;

namespace {

// What `gzip -dc` makes of `data`, or nothing when it fails.
std::optional<std::vector<uint8_t>> gunzip_with_program(const std::vector<uint8_t>& data)
{
    // gzip -dc reads the compressed bytes on its standard input and writes what it decompresses to
    // its standard output, so both pipes are opened.
    GError* error = nullptr;
    GSubprocess* process =
        g_subprocess_new(static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE),
                         &error, "gzip", "-dc", nullptr);
    // When the program cannot be started, a failure is recorded and nothing is returned, so the
    // caller's comparison with the body fails as well.
    if (!process) {
        ADD_FAILURE() << "gzip cannot be started: " << error->message;
        g_error_free(error);
        return std::nullopt;
    }
    GBytes* input = g_bytes_new(data.data(), data.size());
    GBytes* output = nullptr;
    // g_subprocess_communicate writes all of the input, closes standard input and collects
    // standard output until the process exits. Large bodies therefore cannot stall on a full pipe.
    bool ran = g_subprocess_communicate(process, input, nullptr, &output, nullptr, &error);
    g_bytes_unref(input);
    std::optional<std::vector<uint8_t>> result;
    if (!ran) {
        ADD_FAILURE() << "gzip -dc: " << error->message;
        g_error_free(error);
    } else if (!g_subprocess_get_successful(process)) {
        ADD_FAILURE() << "gzip -dc exited with status " << g_subprocess_get_status(process);
    } else {
        gsize size = 0;
        auto bytes = static_cast<const uint8_t*>(g_bytes_get_data(output, &size));
        result.emplace(bytes, bytes + size);
    }
    // output stays null when the exchange itself failed.
    if (output)
        g_bytes_unref(output);
    g_object_unref(process);
    return result;
}

TEST(CompressRoundTrip, OneShotOutputDecodesWithTheStandardDecoders)
{
    // The last size is exactly the compressors' default one-piece limit, so the largest body a
    // compressor takes in one piece is checked too.
    constexpr size_t limit = Compressor::default_max_buffer_size;
    struct Size {
        std::string name;
        size_t bytes;
    };
    // 65520 and 65536 fall on either side of a brotli window boundary. A 2^16 window holds 65536 -
    // 16 = 65520 bytes, so the first fits in 16 bits and the second needs 17.
    const std::vector<Size> sizes{
        {"empty", 0},
        {"one byte", 1},
        {"small", 300},
        {"1 KiB", 1024},
        {"64 KiB - 16", 65520},
        {"64 KiB", 65536},
        {"4 MiB", 1u << 22},
        {"16 MiB, the one-piece limit", limit},
    };
    // One instance of each compressor is used for every size, so any state one call left behind
    // would show up in the next call's output.
    const std::vector<std::shared_ptr<Compressor>> compressors{
        std::make_shared<GzipCompressor>(), std::make_shared<BrotliCompressor>(), std::make_shared<ZstdCompressor>()};
    for (const Size& size : sizes) {
        const auto body = text_bytes(size.bytes);
        for (const auto& compressor : compressors) {
            const std::string token(compressor->get_encoding_token());
            SCOPED_TRACE(size.name + ", " + token);
            // A text content type is passed, which sends brotli down its TEXT mode.
            auto compressed = compressor->compress_bytes(body, std::string("text/html; charset=UTF-8"));
            EXPECT_TRUE(decode(token, compressed) == body);
            // Only gzip has a decoder program outside its library, so only gzip gets this second
            // check.
            if (token == "gzip") {
                EXPECT_TRUE(gunzip_with_program(compressed) == body);
            }
        }
    }
}

} // namespace
