#pragma once
// HTTP over a real socket with libcurl, which leaves bodies as the server sent them, and
// the decoders that turn a compressed body back into the plain one.

#include <curl/curl.h>

#include <map>
#include <string>
#include <vector>

namespace VeltWebsiteTests {

struct SiteResponse {
    long status = 0;
    // Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;

    std::string header(const std::string& name) const;
};

// One client that keeps its connection alive between requests.
class SiteClient {
public:
    SiteClient();
    ~SiteClient();
    SiteClient(const SiteClient&) = delete;
    SiteClient& operator=(const SiteClient&) = delete;

    // A GET (or another method) of `url` with the extra request header lines.
    SiteResponse fetch(const std::string& url, const std::vector<std::string>& headers = {},
                       const std::string& method = "GET");

private:
    CURL* curl_;
};

// The body decoded by its Content-Encoding ("gzip", "br", "zstd", or none); a body that
// does not decode fails the test.
std::string decoded_body(const SiteResponse& response);

} // namespace VeltWebsiteTests
