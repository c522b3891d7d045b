/*
 * Decodes compressed bodies with each library's reference decoder, so tests can check what the
 * server sent, and supplies a recording sink and generated payloads. decode dispatches on the
 * coding name to a gzip, brotli or zstd loop. Each loop drains output in fixed blocks and fails
 * the running test, rather than throwing, on a malformed, unfinished or overlong stream.
 * RecordingOutput keeps each write apart and can be set to fail at a chosen write.
 */
#include "CompressionSupport.hpp"

#include <brotli/decode.h>
#include <zlib.h>
#include <zstd.h>

#include <glib.h>

#include <gtest/gtest.h>

namespace HarrowickTests {

namespace {

std::vector<uint8_t> gunzip(const std::vector<uint8_t>& data, bool require_end)
{
    z_stream stream{};
    // Window bits of 15 plus 16 make zlib accept only the gzip wrapper, with the largest window.
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    std::vector<uint8_t> result;
    std::vector<uint8_t> block(65536);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int status;
    for (;;) {
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        result.insert(result.end(), block.begin(), block.end() - stream.avail_out);
        if (status == Z_STREAM_END)
            break;
        // Z_BUF_ERROR only means no progress this round, so it is not a failure; the check below
        // ends the loop once input has run out.
        if (status != Z_OK && status != Z_BUF_ERROR) {
            ADD_FAILURE() << "gzip: " << (stream.msg ? stream.msg : "error") << " (" << status << ")";
            break;
        }
        // All input is consumed and the block was not filled, so no more output can come; a stream
        // cut short leaves the loop here without Z_STREAM_END.
        if (stream.avail_in == 0 && stream.avail_out != 0)
            break;
    }
    if (require_end) {
        EXPECT_EQ(status, Z_STREAM_END) << "the gzip stream does not end";
    }
    EXPECT_EQ(stream.avail_in, 0u) << "data after the gzip stream";
    inflateEnd(&stream);
    return result;
}

std::vector<uint8_t> unbrotli(const std::vector<uint8_t>& data)
{
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    std::vector<uint8_t> result;
    std::vector<uint8_t> block(65536);
    size_t available_in = data.size();
    const uint8_t* next_in = data.data();
    BrotliDecoderResult status;
    // Only a full output block makes the decoder ask for another round; a truncated stream stops
    // needing more input and fails the check below.
    do {
        size_t available_out = block.size();
        uint8_t* next_out = block.data();
        status = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
        result.insert(result.end(), block.begin(), block.end() - static_cast<std::ptrdiff_t>(available_out));
    } while (status == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
    EXPECT_EQ(status, BROTLI_DECODER_RESULT_SUCCESS) << "the brotli stream does not end";
    EXPECT_EQ(available_in, 0u) << "data after the brotli stream";
    BrotliDecoderDestroyInstance(state);
    return result;
}

std::vector<uint8_t> unzstd(const std::vector<uint8_t>& data)
{
    ZSTD_DCtx* context = ZSTD_createDCtx();
    std::vector<uint8_t> result;
    // The library's recommended output block size for one decompression call.
    std::vector<uint8_t> block(ZSTD_DStreamOutSize());
    ZSTD_inBuffer in{data.data(), data.size(), 0};
    size_t status;
    for (;;) {
        ZSTD_outBuffer out{block.data(), block.size(), 0};
        size_t consumed = in.pos;
        status = ZSTD_decompressStream(context, &out, &in);
        if (ZSTD_isError(status)) {
            ADD_FAILURE() << "zstd: " << ZSTD_getErrorName(status);
            break;
        }
        result.insert(result.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(out.pos));
        // Done with the frame, or stuck without input.
        if ((status == 0 && in.pos == in.size) || (in.pos == consumed && out.pos == 0))
            break;
    }
    // An empty input holds no frame, which is no zstd stream either.
    EXPECT_EQ(status, 0u) << "the zstd stream does not end";
    ZSTD_freeDCtx(context);
    return result;
}

} // namespace

std::vector<uint8_t> decode(std::string_view coding, const std::vector<uint8_t>& data, bool require_end)
{
    if (coding == "gzip")
        return gunzip(data, require_end);
    if (coding == "br")
        return unbrotli(data);
    if (coding == "zstd")
        return unzstd(data);
    // Any other coding name fails the test, and the data is returned as is; require_end applies
    // only to gzip.
    EXPECT_EQ(coding, "identity");
    return data;
}

std::string decoded_body(const Response& response)
{
    std::string coding = response.header("content-encoding");
    // collect_header stores header names in lower case, so this lookup matches whatever case the
    // server used.
    std::vector<uint8_t> plain = decode(coding.empty() ? "identity" : coding, bytes_of(response.body));
    return {plain.begin(), plain.end()};
}

Harrowick::Task<void> RecordingOutput::write(std::shared_ptr<Quorvale::BinaryData> data)
{
    // The count rises before the check, so fail_at 1 fails the very first write, 0 never matches,
    // and the failing write is not recorded.
    if (++count_ == fail_at_)
        throw Harrowick::IOError(Harrowick::IOError::Code::FAILED, "downstream failure");
    writes.push_back(data->to_bytes());
    co_return;
}

std::vector<uint8_t> RecordingOutput::joined() const
{
    std::vector<uint8_t> result;
    for (const auto& bytes : writes)
        result.insert(result.end(), bytes.begin(), bytes.end());
    return result;
}

std::vector<size_t> RecordingOutput::sizes() const
{
    std::vector<size_t> result;
    for (const auto& bytes : writes)
        result.push_back(bytes.size());
    return result;
}

std::vector<uint8_t> text_bytes(size_t size)
{
    std::string text;
    text.reserve(size + 64);
    // Whole lines are appended until the text reaches size, then the text is cut to exactly size
    // bytes.
    for (unsigned line = 0; text.size() < size; ++line)
        text += "<li class=\"row\">Entry " + std::to_string(line) + ": the quick brown fox jumps</li>\n";
    return {text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size)};
}

std::vector<uint8_t> random_bytes(size_t size)
{
    // A fixed seed gives the same bytes on every run.
    GRand* rand = g_rand_new_with_seed(20240611);
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<uint8_t>(g_rand_int(rand));
    g_rand_free(rand);
    return bytes;
}

std::vector<uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace HarrowickTests
