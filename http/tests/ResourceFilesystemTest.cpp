// Filesystem resources: what a route serves from a temporary tree, the refusals of paths
// that leave the root (by "..", by an encoded "..", into a sibling sharing the root's
// prefix, through a symbolic link), the listing page, content types and the line per
// request.

#include <Harrowick/Harrowick.hpp>

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "HttpHarness.hpp"

using namespace Harrowick;
using namespace HarrowickTests;

namespace {

namespace fs = std::filesystem;

// base/www is the root: index.html, file.txt, FILE.PNG, favicon.ico, sub/ with four
// entries, an empty d<i>r/, a link to file.txt and links out of the root; base/secret.txt
// and base/www-old/secret.txt lie outside it.
class FilesystemTree : public ::testing::Test {
protected:
    // Makes the tree in a fresh temporary directory. GLib allocates the path, so it is copied into
    // base and then freed.
    FilesystemTree()
    {
        gchar* made = g_dir_make_tmp("filesystem-resource-XXXXXX", nullptr);
        base = made;
        g_free(made);
        root = base / "www";
        fs::create_directories(root / "sub" / "A");
        fs::create_directories(root / "d<i>r");
        fs::create_directories(base / "www-old");
        write(root / "index.html", "<h1>home</h1>");
        write(root / "file.txt", "hello");
        write(root / "FILE.PNG", "not really a png");
        write(root / "favicon.ico", "icon");
        write(root / "sub" / "a.txt", "a");
        write(root / "sub" / "b.txt", "b");
        write(root / "sub" / "we <3 & 'q'.txt", "q");
        write(base / "secret.txt", "secret");
        write(base / "www-old" / "secret.txt", "old secret");
        // link-in points at file.txt inside the root, and link-out climbs to base/secret.txt.
        // link-sibling names www-old, whose path begins with the root's own path text.
        fs::create_symlink("file.txt", root / "link-in");
        fs::create_symlink("../secret.txt", root / "link-out");
        fs::create_symlink(base / "www-old", root / "link-sibling");
    }
    // Removes the whole tree, with root, sibling and links, after each test.
    ~FilesystemTree() override { fs::remove_all(base); }

    // The stream is a temporary, so the file is written and closed before the call returns.
    static void write(const fs::path& path, const std::string& content) { std::ofstream(path) << content; }

    fs::path base;
    fs::path root;
};

std::shared_ptr<RouteContext> deep_route(const std::vector<std::string>& rest)
{
    std::vector<std::string> segments{"static"};
    segments.insert(segments.end(), rest.begin(), rest.end());
    return std::make_shared<RouteContext>(std::make_shared<EndpointRoute>("/static/**"), segments);
}

TEST_F(FilesystemTree, ServesWhatLiesInsideTheRootAndRefusesTheRest)
{
    TestApp app;
    std::string server_path = root.string();
    // Two endpoints share the root: the deep route under "/static", and an exact "/favicon.ico"
    // that serves the file of that name.
    app.app().add_singleton_endpoint<FilesystemResource>(
        std::make_shared<EndpointRoute>("/static/**"), [server_path](const std::shared_ptr<Wendrift::Scope>&) {
            return std::make_shared<FilesystemResource>("/static/**", server_path);
        });
    app.app().add_singleton_endpoint<FilesystemResource>(
        std::make_shared<EndpointRoute>("/favicon.ico"), [server_path](const std::shared_ptr<Wendrift::Scope>&) {
            return std::make_shared<FilesystemResource>("/favicon.ico", server_path);
        });
    app.start();
    struct Row {
        std::string target;
        long status;
        std::string body;
        std::string content_type;
    };
    // Per the rows, "/static" with or without a slash serves index.html, and an upper-case
    // extension still finds its type. A ".." that stays inside the root is served, as is a link
    // that stays inside it. A directory without listing gives 403 and a missing file 404. Every
    // way out of the root gives 403: plain or encoded "..", the sibling sharing the root's prefix,
    // or a link pointing out.
    const std::vector<Row> rows{
        {"/static/file.txt", 200, "hello", "text/plain"},
        {"/static/", 200, "<h1>home</h1>", "text/html"},
        {"/static", 200, "<h1>home</h1>", "text/html"},
        {"/static/FILE.PNG", 200, "not really a png", "image/png"},
        {"/static/sub/../file.txt", 200, "hello", "text/plain"},
        {"/static/link-in", 200, "hello", ""},
        {"/favicon.ico", 200, "icon", "image/x-icon"},
        {"/static/sub/", 403, "Forbidden", "text/plain"},
        {"/static/missing.txt", 404, "Not Found", "text/plain"},
        {"/static/../secret.txt", 403, "Forbidden", "text/plain"},
        {"/static/..%2Fsecret.txt", 403, "Forbidden", "text/plain"},
        {"/static/%2E%2E/%2E%2E/etc/passwd", 403, "Forbidden", "text/plain"},
        {"/static/../www-old/secret.txt", 403, "Forbidden", "text/plain"},
        {"/static/link-out", 403, "Forbidden", "text/plain"},
        {"/static/link-sibling/secret.txt", 403, "Forbidden", "text/plain"},
    };
    app.serve_while([&] {
        HttpClient client;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.target);
            Response response = client.fetch(app.url(row.target));
            EXPECT_EQ(response.status, row.status);
            EXPECT_EQ(response.body, row.body);
            // An empty type in a row means the header is not checked.
            if (!row.content_type.empty()) {
                EXPECT_EQ(response.headers["content-type"], row.content_type);
            }
            if (row.status == 200) {
                // For every 200 the length header must match the body.
                EXPECT_EQ(response.headers["content-length"], std::to_string(row.body.size()));
            }
        }
    });
}

TEST_F(FilesystemTree, ListsADirectoryWithItsNamesEscaped)
{
    auto resource = std::make_shared<FilesystemResource>("/static/**", root.string());
    // Listing is switched on, so "sub", which has no index file, gets a page rather than the 403
    // seen above.
    resource->set_allow_directory_listing(true);
    auto context = HttpContext::create(HttpRequest::create("/static/sub/", "GET", "HTTP/1.1", new_header_catalogue(),
                                                           std::make_shared<ServerInput>(), new_text_catalogue(),
                                                           new_text_catalogue(), std::nullopt));
    // Runs the resource directly for the given segments under "static", checks the status and HTML
    // type, and returns the page text.
    auto page = [&](const std::vector<std::string>& rest) {
        auto result = await_result(resource->handle_request(context, deep_route(rest)));
        EXPECT_EQ(result->get_status(), StatusCode::OK);
        EXPECT_EQ(result->get_headers()->try_get("Content-Type"), "text/html; charset=utf-8");
        auto output = std::make_shared<BufferAsyncOutput>();
        await_result(result->send_body(output));
        return output->get_buffer()->to_raw_string(false);
    };
    // The page lists "../" first, then the entries in byte order, so "A/" comes before "a.txt".
    // Directories end in "/", links are percent-encoded, and the shown text is HTML-escaped, as in
    // the title.
    EXPECT_EQ(page({"sub"}), "<!DOCTYPE html>\n"
                             "<html><head><title>Directory: /sub</title></head>\n"
                             "<body><h1>Directory: /sub</h1><ul>\n"
                             "<li><a href=\"../\">../</a></li>\n"
                             "<li><a href=\"A/\">A/</a></li>\n"
                             "<li><a href=\"a.txt\">a.txt</a></li>\n"
                             "<li><a href=\"b.txt\">b.txt</a></li>\n"
                             "<li><a href=\"we%20%3C3%20%26%20%27q%27.txt\">we &lt;3 &amp; &apos;q&apos;.txt</a></li>\n"
                             "</ul></body></html>");
    // An empty directory lists only the way up, and its name is escaped in the title and heading.
    EXPECT_EQ(page({"d<i>r"}), "<!DOCTYPE html>\n"
                               "<html><head><title>Directory: /d&lt;i&gt;r</title></head>\n"
                               "<body><h1>Directory: /d&lt;i&gt;r</h1><ul>\n"
                               "<li><a href=\"../\">../</a></li>\n"
                               "</ul></body></html>");
    // Without an index file the root is listed, titled ".", with no way up.
    resource->set_index_file(std::nullopt);
    // With no index file the root itself is listed. Its first entry is FILE.PNG, which sorts
    // before the lower-case names.
    std::string top = page({});
    EXPECT_TRUE(top.starts_with("<!DOCTYPE html>\n<html><head><title>Directory: /.</title></head>\n"
                                "<body><h1>Directory: /.</h1><ul>\n<li><a href=\"FILE.PNG\">"))
        << top;
}

TEST_F(FilesystemTree, PrintsTheRequestedPathWithControlCharactersEscaped)
{
    auto resource = std::make_shared<FilesystemResource>("/static/**", root.string());
    auto context = HttpContext::create(HttpRequest::create("/", "GET", "HTTP/1.1", new_header_catalogue(),
                                                           std::make_shared<ServerInput>(), new_text_catalogue(),
                                                           new_text_catalogue(), std::nullopt));
    testing::internal::CaptureStdout();
    // Each request prints "Getting " and the segments after the route prefix joined by "/",
    // whether the file is found or not.
    auto found = await_result(resource->handle_request(context, deep_route({"sub", "a.txt"})));
    auto missing = await_result(resource->handle_request(context, deep_route({"a\nGetting forged\x1b[2J", "\xC3\xA9"})));
    // Newlines print as "\n" and the escape byte as "\033", so each request stays on one printed
    // line; non-ASCII bytes print as they are.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Getting sub/a.txt\nGetting a\\nGetting forged\\033[2J/\xC3\xA9\n");
    EXPECT_EQ(found->get_status(), StatusCode::OK);
    EXPECT_EQ(missing->get_status(), StatusCode::NOT_FOUND);
}

TEST(FilesystemResource, RefusesAMissingServerPathAndReadsItsRoute)
{
    // A server path that does not exist is refused at construction with PATH_NOT_FOUND, and the
    // message names the path.
    QuorvaleTests::expect_error<FilesystemResourceError>(
        [] { FilesystemResource("/files/**", "/nonexistent/served"); },
        FilesystemResourceError::Code::PATH_NOT_FOUND, "Server path does not exist: /nonexistent/served");
    // The match type follows the route's ending: "**" is deep, "*" is shallow, and a plain path is
    // exact.
    EXPECT_EQ(FilesystemResource("/files/**", "/").get_match_type(), MatchType::DEEP);
    EXPECT_EQ(FilesystemResource("/files/*", "/").get_match_type(), MatchType::SHALLOW);
    EXPECT_EQ(FilesystemResource("/favicon.ico", "/").get_match_type(), MatchType::EXACT);
}

TEST(FilesystemResource, ContentTypesComeFromTheExtensionThenTheGuess)
{
    struct Row {
        std::string name;
        std::optional<std::string> guess;
        std::string type;
    };
    // Per the rows, a known extension, matched without regard to case, wins over the guess, and
    // for "archive.tar.gz" only the last extension counts. With no known or an empty extension the
    // guess is used, and with neither the type is application/octet-stream.
    const std::vector<Row> rows{
        {"FILE.PNG", std::nullopt, "image/png"},
        {"archive.tar.gz", "application/x-compressed-tar", "application/gzip"},
        {"site.CSS", "text/plain", "text/css"},
        {"font.woff2", std::nullopt, "font/woff2"},
        {"slides.pptx", std::nullopt,
         "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"README", "text/plain", "text/plain"},
        {"name.", "text/x-readme", "text/x-readme"},
        {"data.unknown", std::nullopt, "application/octet-stream"},
        {"noextension", std::nullopt, "application/octet-stream"},
        // Only ASCII letters fold: the Kelvin sign is no "k", and a broken byte stays.
        {"movie.M\xE2\x84\xAAV", std::nullopt, "application/octet-stream"},
        {"image.PN\xC3", "text/plain", "text/plain"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the name and the guess decide the type; no file is read.
        EXPECT_EQ(FilesystemResource::get_mime_type(row.name, row.guess), row.type);
    }
}

} // namespace
