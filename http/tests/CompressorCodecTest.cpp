// The gzip, brotli and zstd encoders: one-shot and streamed output that the libraries' own
// decoders read back, the sinks' states, the streaming responses, brotli's modes and the
// limits of each setting.

#include <Harrowick/Harrowick.hpp>

#include <sys/mman.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BrotliWindow.hpp"
#include "CompressionSupport.hpp"
#include "ErrorExpectations.hpp"
#include "Core/ByteChunk.hpp"
#include "MainLoop.hpp"
#include "ScriptedStream.hpp"

using namespace Harrowick;
using namespace HarrowickTests;

namespace {

// token names the coding for decode, compressor makes a one-shot compressor with its default
// settings, sink wraps an output in that coding's streaming encoder, and name is the word used in
// that encoder's error messages.
struct Codec {
    std::string token;
    std::function<std::shared_ptr<Compressor>()> compressor;
    std::function<std::shared_ptr<CompressingAsyncOutput>(std::shared_ptr<AsyncOutput>)> sink;
    std::string name;
};

const std::vector<Codec>& codecs()
{
    // The sinks get levels 7, 9 and 14, the same values the settings test expects as the
    // compressors' defaults.
    static const std::vector<Codec> all{
        {"gzip", [] { return std::make_shared<GzipCompressor>(); },
         [](auto out) { return std::make_shared<GzipCompressor::GzipAsyncOutput>(out, 7); }, "gzip"},
        {"br", [] { return std::make_shared<BrotliCompressor>(); },
         [](auto out) {
             return std::make_shared<BrotliCompressor::BrotliAsyncOutput>(out, 9, BrotliCompressor::Mode::TEXT);
         },
         "brotli"},
        {"zstd", [] { return std::make_shared<ZstdCompressor>(); },
         [](auto out) { return std::make_shared<ZstdCompressor::ZstdAsyncOutput>(out, 14); }, "zstd"},
    };
    return all;
}

// Equality of two byte arrays that reports a size or the first difference, not the bytes.
testing::AssertionResult same_bytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected)
{
    // Wrapping the result in an AssertionResult lets EXPECT_TRUE print this short message instead
    // of two vectors that can be many megabytes long.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return testing::AssertionFailure() << "first difference at byte " << i;
    return testing::AssertionSuccess();
}

std::shared_ptr<Quorvale::BinaryData> chunk(std::span<const uint8_t> bytes)
{
    // The bytes are copied into the chunk, so the span the caller passes need not outlive the
    // write.
    return std::make_shared<detail::ByteChunk>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

template <class F> void expect_io_failure(F&& action, const std::string& message)
{
    // Every failure from a compressor or sink is expected as an IOError with code FAILED and the
    // given message.
    QuorvaleTests::expect_error<IOError>(std::forward<F>(action), IOError::Code::FAILED, message);
}

constexpr size_t mib = 1024 * 1024;

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
    // The size of the pieces a stream is written in; 0 writes nothing.
    size_t piece;
};

// The 16 MiB + 1 input is one byte over the default one-piece limit of 16777216. The 1-byte pieces
// drive thousands of tiny writes through a sink.
const std::vector<Input>& inputs()
{
    static const std::vector<Input> all{
        {"empty", {}, 0},
        {"small, in 1-byte pieces", text_bytes(3000), 1},
        {"16 MiB + 1 of text, in 1 MiB pieces", text_bytes(16 * mib + 1), mib},
        // Stored blocks make this longer than the input: more than 1 KiB longer.
        {"4 MiB that do not compress, in 1 MiB pieces", random_bytes(4 * mib), mib},
    };
    return all;
}

TEST(CompressorCodec, OneShotOutputDecodesToTheInput)
{
    for (const Codec& codec : codecs()) {
        for (const Input& input : inputs()) {
            SCOPED_TRACE(codec.token + ", " + input.name);
            auto compressed = codec.compressor()->compress_bytes(input.bytes, std::string("text/html"));
            EXPECT_TRUE(same_bytes(decode(codec.token, compressed), input.bytes));
        }
        // The trace is added after the inner loop, so it names only this buffer check.
        // compress_buffer is given no content type here.
        SCOPED_TRACE(codec.token + " through a byte buffer");
        auto data = bytes_of("a byte buffer, a byte buffer, a byte buffer");
        auto buffer = codec.compressor()->compress_buffer(Quorvale::DataStructures::ByteBuffer::new_from_byte_array(data),
                                                          std::nullopt);
        EXPECT_TRUE(same_bytes(decode(codec.token, buffer->to_bytes()), data));
    }
}

// The loop writes input.piece bytes at a time and ends with whatever is left, so 3000 bytes in
// 1-byte pieces make 3000 writes. The empty input never enters the loop, and only what finish
// emits is decoded.
TEST(CompressorCodec, StreamedOutputDecodesToTheInputWhateverThePieces)
{
    for (const Codec& codec : codecs()) {
        for (const Input& input : inputs()) {
            SCOPED_TRACE(codec.token + ", " + input.name);
            auto output = std::make_shared<RecordingOutput>();
            auto sink = codec.sink(output);
            std::span<const uint8_t> rest = input.bytes;
            while (!rest.empty()) {
                size_t size = std::min(input.piece, rest.size());
                // Each write is awaited before the next one starts, so the sink never has two
                // writes in flight.
                await_result(sink->write(chunk(rest.first(size))));
                rest = rest.subspan(size);
            }
            await_result(sink->finish());
            EXPECT_TRUE(same_bytes(decode(codec.token, output->joined()), input.bytes));
        }
    }
}

TEST(CompressingAsyncOutput, SendsNothingForEmptyWritesAndRefusesWritesAfterFinish)
{
    for (const Codec& codec : codecs()) {
        SCOPED_TRACE(codec.token);
        auto output = std::make_shared<RecordingOutput>();
        auto sink = codec.sink(output);
        // An empty chunk must reach the sink without sending anything downstream.
        await_result(sink->write(chunk({})));
        EXPECT_TRUE(output->writes.empty());

        await_result(sink->write(chunk(bytes_of("abc"))));
        await_result(sink->finish());
        EXPECT_TRUE(sink->is_finished());
        size_t written = output->writes.size();
        // A second finish must send nothing more, so the count taken after the first finish is
        // compared again.
        await_result(sink->finish());
        EXPECT_EQ(output->writes.size(), written);
        expect_io_failure([&] { await_result(sink->write(chunk(bytes_of("more")))); },
                          "Cannot write to finished " + codec.name + " stream");
        EXPECT_EQ(output->writes.size(), written);
        // The write refused after finish must not have changed the stream, which still decodes to
        // "abc" alone.
        EXPECT_TRUE(same_bytes(decode(codec.token, output->joined()), bytes_of("abc")));
    }
}

TEST(CompressingAsyncOutput, DownstreamErrorEndsTheWrite)
{
    for (const Codec& codec : codecs()) {
        SCOPED_TRACE(codec.token);
        // The recording output is built with 1 and is expected to fail with "downstream failure".
        // 200000 random bytes barely compress, so compressed bytes must reach that output during
        // the write or the finish. The lambda holds both calls, so the error may come from either
        // one.
        auto sink = codec.sink(std::make_shared<RecordingOutput>(1));
        expect_io_failure(
            [&] {
                await_result(sink->write(chunk(random_bytes(200000))));
                await_result(sink->finish());
            },
            "downstream failure");
    }
}

// After every write, all the input so far must decode from what has already reached the output. A
// sink that held compressed bytes back until finish would fail here.
TEST(GzipAsyncOutput, EachWrittenBlockLeavesWithItsWrite)
{
    auto output = std::make_shared<RecordingOutput>();
    auto sink = std::make_shared<GzipCompressor::GzipAsyncOutput>(output, 7);
    std::vector<uint8_t> written;
    // The random block fills several 16,384-byte output blocks in one write.
    for (const auto& piece : {bytes_of("x"), text_bytes(20000), random_bytes(70000), bytes_of("end")}) {
        await_result(sink->write(chunk(piece)));
        written.insert(written.end(), piece.begin(), piece.end());
        EXPECT_TRUE(same_bytes(decode("gzip", output->joined(), false), written));
    }
}

TEST(StreamingCompressedResult, CarriesTheInnerStatusAndHeadersAndCompressesItsBody)
{
    auto body = text_bytes(50000);
    for (const Codec& codec : codecs()) {
        SCOPED_TRACE(codec.token);
        // The inner result carries CREATED, its own headers including content-ENCODING: identity,
        // and both flags. These show which of its parts the streaming response keeps.
        auto inner = std::make_shared<HttpDataResult>(chunk(body), StatusCode::CREATED);
        inner->set_header("Content-Type", "text/html")
            ->set_header("X-Custom", "kept")
            ->set_header("content-ENCODING", "identity")
            ->set_flag(HttpResultFlag::DO_NOT_CHUNK | HttpResultFlag::DO_NOT_COMPRESS);
        auto streaming = codec.compressor()->compress_chunked(inner);
        // ASSERT_NE stops this case before a null result would be dereferenced.
        ASSERT_NE(streaming, nullptr);
        EXPECT_EQ(streaming->get_status(), StatusCode::CREATED);
        // The streaming response has no content length and no flags. Its headers are exactly the
        // inner Content-Type and X-Custom: the inner content-encoding is dropped whatever its
        // case, and no Content-Encoding is added at this level.
        EXPECT_EQ(streaming->get_content_length(), std::nullopt);
        EXPECT_EQ(static_cast<unsigned>(streaming->get_flags()), 0u);
        std::vector<std::string> names;
        for (const auto& header : streaming->get_headers()->to_array())
            names.push_back(header->get_key() + ": " + header->get_value());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Content-Type: text/html", "X-Custom: kept"}));

        auto output = std::make_shared<RecordingOutput>();
        await_result(streaming->send_body(output));
        EXPECT_TRUE(same_bytes(decode(codec.token, output->joined()), body));
    }
}

TEST(StreamingCompressedResult, EmptyBodyGivesAnEmptyStreamAndErrorsPassThrough)
{
    for (const Codec& codec : codecs()) {
        SCOPED_TRACE(codec.token);
        auto empty = std::make_shared<HttpDataResult>(chunk({}), StatusCode::OK);
        auto output = std::make_shared<RecordingOutput>();
        await_result(codec.compressor()->compress_chunked(empty)->send_body(output));
        // Even an empty body sends some bytes, the framing of an empty compressed stream, and they
        // decode to nothing.
        EXPECT_FALSE(output->writes.empty());
        EXPECT_TRUE(decode(codec.token, output->joined()).empty());

        // The scripted stream fails with "scripted failure" while being read. The test's own
        // reference is released once the result has been built around the stream.
        GInputStream* failing = scripted_stream(text_bytes(30000), 8192, 2);
        auto inner = std::make_shared<HttpStreamResult>(failing, std::nullopt, StatusCode::OK);
        g_object_unref(failing);
        // The stream's error must come out of send_body unchanged.
        expect_io_failure([&] { await_result(codec.compressor()->compress_chunked(inner)->send_body(output)); },
                          "scripted failure");
    }
}

TEST(BrotliCompressor, ModeFollowsTheContentType)
{
    using Mode = BrotliCompressor::Mode;
    // Parameters after ";" do not change the choice, and the type is matched whatever its case.
    // JSON, XHTML and JavaScript types count as TEXT, and the font-like types count as FONT. A
    // missing, empty or image type gives GENERIC.
    const std::vector<std::pair<std::optional<std::string>, Mode>> rows{
        {std::nullopt, Mode::GENERIC},
        {"Text/HTML; charset=UTF-8", Mode::TEXT},
        {"application/json", Mode::TEXT},
        {"application/xhtml+xml", Mode::TEXT},
        {"application/x-javascript", Mode::TEXT},
        {"font/woff2", Mode::FONT},
        {"application/font-sfnt", Mode::FONT},
        {"application/x-font-ttf", Mode::FONT},
        {"application/vnd.ms-fontobject+eot", Mode::FONT},
        {"image/png", Mode::GENERIC},
        {"", Mode::GENERIC},
        // Types that end inside a UTF-8 sequence, long enough to live on the heap, where
        // reading past their end is caught; only their ASCII letters are folded.
        {"TEXT/HTML; charset=iso-8859-1\xC3", Mode::TEXT},
        {"Application/X-Font-Unknown-Sort\xF4", Mode::FONT},
        {"application/octet-stream; name=caf\xE9", Mode::GENERIC},
        {"FONT/WOFF2\xF0\x9F", Mode::FONT},
    };
    for (const auto& [type, mode] : rows) {
        SCOPED_TRACE(type.value_or("(none)"));
        EXPECT_EQ(BrotliCompressor::mode_for_content_type(type), mode);
    }
}

// A short content type held in the last bytes of a readable page, before one that cannot
// be read: a reader that runs past the end of the text faults instead of reading a
// neighbour's bytes. Everything else on the page is non-zero, so no stray terminator
// stops such a reader early.
class GuardedContentType {
public:
    // The constructor maps two pages, fills the first with 0xAA bytes and makes the second
    // unreadable. It then builds the string in the last bytes of the first page.
    explicit GuardedContentType(const std::string& text)
    {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* pages = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // These are EXPECT checks, so a failed mmap or mprotect is reported and the constructor
        // carries on.
        EXPECT_NE(pages, MAP_FAILED);
        base_ = static_cast<char*>(pages);
        std::fill(base_, base_ + page_, '\xAA');
        EXPECT_EQ(mprotect(base_ + page_, page_, PROT_NONE), 0);
        using Held = std::optional<std::string>;
        // Placing the object at page_ - sizeof(Held) makes its last byte the last readable one.
        // The page is aligned, so the object is too.
        value_ = new (base_ + page_ - sizeof(Held)) Held(text);
    }
    ~GuardedContentType()
    {
        // The optional was made with placement new, so it is destroyed explicitly before both
        // pages are unmapped.
        value_->~optional();
        munmap(base_, 2 * page_);
    }
    // Copies are deleted because each copy would unmap the same pages and destroy the same string.
    GuardedContentType(const GuardedContentType&) = delete;
    GuardedContentType& operator=(const GuardedContentType&) = delete;

    const std::optional<std::string>& get() const { return *value_; }

private:
    size_t page_ = 0;
    char* base_ = nullptr;
    std::optional<std::string>* value_ = nullptr;
};

// Each row's string is kept inside the guarded object, so reading past its end runs into the
// unreadable page.
TEST(BrotliCompressor, ModeReadsAContentTypeNoFurtherThanItsEnd)
{
    using Mode = BrotliCompressor::Mode;
    // Each ends inside a UTF-8 sequence, short enough to be kept inside the string itself.
    const std::vector<std::pair<std::string, Mode>> rows{
        {"TEXT/CSS\xF4", Mode::TEXT},
        {"Font/WOFF2\xF0\x9F", Mode::FONT},
        {"image/x-ico\xE2", Mode::GENERIC},
        {"text/plain\xC3", Mode::TEXT},
    };
    for (const auto& [type, mode] : rows) {
        SCOPED_TRACE(type);
        GuardedContentType guarded(type);
        EXPECT_EQ(BrotliCompressor::mode_for_content_type(guarded.get()), mode);
    }
}

// Each row pairs a body size with the window bits that one-shot brotli should declare. For
// example, 1008 = 2^10 - 16 fits in 10 bits, while 1009 needs 11. The 4 MiB row still gives 22, so
// 22 is the widest window a one-shot body gets. Quality 11 is checked only up to 64 KiB.
TEST(BrotliCompressor, OneShotWindowIsTheSmallestThatHoldsTheBody)
{
    // A window of 2^w bytes holds 2^w - 16 of them.
    const std::vector<std::pair<size_t, int>> rows{
        {1, 10},       {1008, 10},   {1009, 11},         {1024, 11},         {40000, 16},
        {65520, 16},   {65521, 17},  {65536, 17},        {(1u << 22) - 16, 22}, {1u << 22, 22},
    };
    for (const auto& [size, bits] : rows) {
        SCOPED_TRACE(size);
        auto body = text_bytes(size);
        for (int quality : {BrotliCompressor::default_quality, 11}) {
            if (quality == 11 && size > 65536)
                continue;
            SCOPED_TRACE(quality);
            auto compressed = BrotliCompressor(quality).compress_bytes(body, std::string("text/html"));
            // brotli_window_bits reads the window from the stream's first byte, and the decode
            // that follows checks that the body still round-trips.
            EXPECT_EQ(brotli_window_bits(compressed), bits);
            EXPECT_TRUE(same_bytes(decode("br", compressed), body));
        }
    }
}

// A streaming sink cannot know how long its body will be, so even 12 bytes come out declaring a
// 22-bit window.
TEST(BrotliAsyncOutput, StreamKeepsTheWidestWindowWhateverItCarries)
{
    auto output = std::make_shared<RecordingOutput>();
    auto sink = std::make_shared<BrotliCompressor::BrotliAsyncOutput>(output, 9, BrotliCompressor::Mode::TEXT);
    await_result(sink->write(chunk(bytes_of("a short body"))));
    await_result(sink->finish());
    EXPECT_EQ(brotli_window_bits(output->joined()), 22);
}

TEST(Compressors, SettingsStartAtTheirDefaultsAndStayInTheLibrariesRanges)
{
    // The defaults are levels 7 and 14, quality 9 and a one-piece limit of 16777216 bytes (16
    // MiB). A second constructor argument sets that limit directly.
    EXPECT_EQ(GzipCompressor().get_compression_level(), 7);
    EXPECT_EQ(BrotliCompressor().get_quality(), 9);
    EXPECT_EQ(ZstdCompressor().get_compression_level(), 14);
    EXPECT_EQ(GzipCompressor().get_max_buffer_size(), 16777216u);
    EXPECT_EQ(ZstdCompressor(3, 100).get_max_buffer_size(), 100u);

    // Brotli's quality is clamped to 0..11, and zstd's level is clamped to the library's own
    // minimum and maximum, even for INT_MIN.
    EXPECT_EQ(BrotliCompressor(15).get_quality(), 11);
    EXPECT_EQ(BrotliCompressor(-3).get_quality(), 0);
    EXPECT_EQ(ZstdCompressor(1000).get_compression_level(), ZSTD_maxCLevel());
    EXPECT_EQ(ZstdCompressor(INT_MIN).get_compression_level(), ZSTD_minCLevel());

    // zlib knows levels -1 to 9: the level is kept, and every compression then fails.
    GzipCompressor refused(42);
    EXPECT_EQ(refused.get_compression_level(), 42);
    expect_io_failure([&] { (void)refused.compress_bytes(bytes_of("some text"), std::nullopt); }, "ZLib Stream Error");
}

TEST(GzipAsyncOutput, LevelThatZlibRefusesSetsUpAndFailsAtTheFirstWriteOrTheFinish)
{
    // The levels lie below -1 and above 9, including both extreme int values.
    for (int level : {-2, 10, 42, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        auto output = std::make_shared<RecordingOutput>();
        std::shared_ptr<GzipCompressor::GzipAsyncOutput> sink;
        // A refused level must not throw while the sink is being built. The failure comes only
        // with the first write, or with finish, and each has its own message.
        EXPECT_NO_THROW(sink = std::make_shared<GzipCompressor::GzipAsyncOutput>(output, level));
        ASSERT_NE(sink, nullptr);
        expect_io_failure([&] { await_result(sink->write(chunk(bytes_of("some text")))); },
                          "ZLib compression stream error");
        expect_io_failure([&] { await_result(sink->finish()); }, "ZLib compression stream error during finish");
        // Neither failure may send anything downstream.
        EXPECT_TRUE(output->writes.empty());

        // Through the streaming response: the inner body's first write fails, and an inner
        // response without a body fails when the stream is ended.
        auto compressor = std::make_shared<GzipCompressor>(level);
        auto with_body = std::make_shared<HttpDataResult>(chunk(text_bytes(5000)), StatusCode::OK);
        expect_io_failure([&] { await_result(compressor->compress_chunked(with_body)->send_body(output)); },
                          "ZLib compression stream error");
        auto without_body = std::make_shared<HttpDataResult>(chunk({}), StatusCode::OK);
        // With an empty inner body no write happens, so the error first appears when the stream is
        // finished.
        expect_io_failure([&] { await_result(compressor->compress_chunked(without_body)->send_body(output)); },
                          "ZLib compression stream error during finish");
        EXPECT_TRUE(output->writes.empty());
    }
}

} // namespace
