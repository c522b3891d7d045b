/*
 * Fetches pages from the running site with one reused libcurl handle and turns compressed bodies
 * back into plain text for comparison. fetch installs collect_body and collect_header as libcurl
 * callbacks, which fill the SiteResponse body and a map of lower-cased header names, and reads the
 * status from the handle after the transfer. decoded_body picks gunzip, unbrotli or unzstd by the
 * content-encoding header. Each decoder streams the body through its library in 16384-byte blocks
 * and records a gtest failure when the stream does not end cleanly.
 */
#include "SiteClient.hpp"

#include <brotli/decode.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include <gtest/gtest.h>

namespace VeltWebsiteTests {

namespace {

// Runs curl_global_init once during static initialisation, before any test builds a SiteClient;
// the constructor only checks the stored result, so a failed setup fails every test that makes a
// client.
const bool curl_ready = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();

size_t collect_body(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// libcurl calls this once per header line, including the status line and the closing blank line,
// which have no colon and are skipped. Example: "Content-Encoding:  gzip\r\n" is stored as
// "content-encoding" → "gzip"; a name seen twice keeps its last value.
size_t collect_header(char* data, size_t size, size_t count, void* target)
{
    std::string line(data, size * count);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r\n") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

std::string gunzip(const std::string& body)
{
    z_stream stream{};
    // 16 + MAX_WBITS makes zlib expect the gzip wrapper, not a raw zlib stream.
    EXPECT_EQ(inflateInit2(&stream, 16 + MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    std::string plain;
    char block[16384];
    int status = Z_OK;
    // Each pass appends what inflate wrote into the block; the loop ends at Z_STREAM_END or at any
    // error, which the expectation below reports.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        status = inflate(&stream, Z_NO_FLUSH);
        plain.append(block, sizeof block - stream.avail_out);
    }
    EXPECT_EQ(status, Z_STREAM_END) << "gzip body does not decode";
    inflateEnd(&stream);
    return plain;
}

std::string unbrotli(const std::string& body)
{
    std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState*)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    const uint8_t* next_in = reinterpret_cast<const uint8_t*>(body.data());
    size_t available_in = body.size();
    std::string plain;
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    // Loops while brotli asks for more output room; a truncated body (NEEDS_MORE_INPUT) or an
    // error also ends the loop and fails the expectation.
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        uint8_t block[16384];
        uint8_t* next_out = block;
        size_t available_out = sizeof block;
        result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out,
                                               nullptr);
        plain.append(reinterpret_cast<char*>(block), sizeof block - available_out);
    }
    EXPECT_EQ(result, BROTLI_DECODER_RESULT_SUCCESS) << "br body does not decode";
    return plain;
}

std::string unzstd(const std::string& body)
{
    std::unique_ptr<ZSTD_DStream, size_t (*)(ZSTD_DStream*)> decoder(ZSTD_createDStream(), &ZSTD_freeDStream);
    ZSTD_inBuffer input{body.data(), body.size(), 0};
    std::string plain;
    // ZSTD_decompressStream returns 0 once a frame is complete; starting at 1 makes an empty body,
    // which never enters the loop, fail the expectation.
    size_t remaining = 1;
    while (input.pos < input.size) {
        char block[16384];
        ZSTD_outBuffer output{block, sizeof block, 0};
        remaining = ZSTD_decompressStream(decoder.get(), &output, &input);
        if (ZSTD_isError(remaining))
            break;
        plain.append(block, output.pos);
    }
    EXPECT_EQ(remaining, 0u) << "zstd body does not decode";
    return plain;
}

} // namespace

// Stored names are lower case, so callers must pass lower-case names; an absent header reads as
// the empty string.
std::string SiteResponse::header(const std::string& name) const
{
    auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

SiteClient::SiteClient() : curl_(curl_easy_init()) { EXPECT_TRUE(curl_ready); }

SiteClient::~SiteClient() { curl_easy_cleanup(curl_); }

SiteResponse SiteClient::fetch(const std::string& url, const std::vector<std::string>& headers,
                               const std::string& method)
{
    SiteResponse response;
    curl_slist* lines = nullptr;
    for (const std::string& header : headers)
        lines = curl_slist_append(lines, header.c_str());
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, lines);
    // Options stay set on the reused handle, so GET passes nullptr to restore the default method
    // after a call that used another one; the header list, callbacks and targets are likewise set
    // anew on every call.
    curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, method == "GET" ? nullptr : method.c_str());
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &collect_body);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &collect_header);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for the 60-second timeout, as libcurl requires when handles
    // are used on several threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    CURLcode code = curl_easy_perform(curl_);
    curl_slist_free_all(lines);
    EXPECT_EQ(code, CURLE_OK) << curl_easy_strerror(code) << " for " << url;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

std::string decoded_body(const SiteResponse& response)
{
    std::string coding = response.header("content-encoding");
    if (coding == "gzip")
        return gunzip(response.body);
    if (coding == "br")
        return unbrotli(response.body);
    if (coding == "zstd")
        return unzstd(response.body);
    // Any other value, such as one that lists two codings, returns the raw body and fails the
    // test.
    EXPECT_TRUE(coding.empty() || coding == "identity") << "unknown Content-Encoding " << coding;
    return response.body;
}

} // namespace VeltWebsiteTests
