// The five pages, the stylesheet and the 404s as a browser receives them from the
// running program: statuses, content types, the layout around every page, the
// structure of each page, compression, and no framework markup left anywhere.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CompressionSupport.hpp"
#include "HttpHarness.hpp"
#include "ParsedMarkup.hpp"
#include "SiteProcess.hpp"
#include "Styles/MainStylesheet.hpp"

using namespace VeltWebsiteTests;
using HarrowickTests::HttpClient;
using HarrowickTests::Response;
using HarrowickTests::decoded_body;
using HarrowickTests::with_header;

namespace {

// One page to check: its route, the class of its root element, XPath expressions that must be
// true, and XPath lists whose selected texts must equal the given ones.
struct PageCase {
    const char* route;
    std::string root; // the class of the page's root element
    // Each entry is a whole XPath expression evaluated as a boolean, such as a path that must
    // select something or a count() comparison.
    std::vector<std::string> truths;
    // XPath and the texts of the nodes it selects, in order.
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
};

// The layout's head, header and footer, with the page's root as main's only child.
const std::vector<std::string> layout_truths = {
    "/html[@lang='en']",
    "/html/head/meta[@charset='UTF-8']",
    "/html/head/link[@rel='stylesheet' and @href='/styles/main.css']",
    "/html/head/script[@src='/_velt/res/htmx.js' and not(node())]",
    "/html/head/title[contains(., 'Velt')]",
    "count(/html/body/*)=3",
    "/html/body/header[@class='site-header']/div[@class='header-content']/a[@class='logo' and @href='/']",
    "count(/html/body/main/*)=1",
    "/html/body/footer[@class='site-footer']//div[@class='footer-content']",
    "count(//div[@class='footer-section'])=3",
    "//div[@class='footer-social']/a[@rel='external' and .='⌨']",
};

// The navigation and footer texts every page must show, in document order.
const std::vector<std::pair<std::string, std::vector<std::string>>> layout_lists = {
    {"//ul[@class='nav-links']/li/a/@href", {"/features", "/ecosystem", "/demo", "/freedom"}},
    {"//ul[@class='nav-links']/li/a", {"Features", "Ecosystem", "Demo", "Freedom"}},
    {"//div[@class='header-content']/a[@class='nav-cta']", {"Try Demo"}},
    {"//div[@class='footer-section']/h4", {"Framework", "Ecosystem", "Community"}},
};

const std::vector<PageCase>& page_cases()
{
    // Built once, on the first call, and shared by later calls; the home page is the only case
    // with an empty root class, so it is checked for an unclassed div instead of a section.
    static const std::vector<PageCase> cases = {
        {"/",
         "",
         {
             "/html/body/main/div/section[@class='hero']//span[@class='hero-badge' and .='⚡ Free & Open Source']",
             "//section[4]//div[@class='code-block']//code[contains(., '<button velt-action=\":Increment\">+</button>')]",
             "count(//div[@class='features-grid']/*)=6",
         },
         {
             {"/html/body/main/div/section/@class", {"hero", "section", "section", "section", "section"}},
             {"//div[@class='features-grid']/div/@class",
              std::vector<std::string>(6, "feature-card")},
             {"//div[@class='features-grid']/div/div/@class",
              {"feature-icon purple", "feature-icon blue", "feature-icon green", "feature-icon purple",
               "feature-icon blue", "feature-icon green"}},
             {"//div[@class='features-grid']/div/div", {"⚡", "🔧", "🎨", "🔒", "🚀", "📦"}},
             {"//div[@class='features-grid']/div/h3",
              {"HTMX Integration", "Dependency Injection", "Reactive Templates", "Type-Safe", "High Performance",
               "Modular Design"}},
             {"//div[@class='features-grid']/div/p[1]",
              {"Build dynamic UIs without writing JavaScript. HTMX handles the complexity, you handle the logic.",
               "Keep a clean architecture: services, stores and components are injected where they are needed, "
               "without effort.",
               "Declarative templates with outlets and automatic updates. Your UI stays in sync with your data.",
               "C++ checks every type of the stack at compile time: fewer run-time errors, as the compiler finds "
               "faults first.",
               "The speed of native code on Harrowick, with the convenience of a web framework.",
               "Use what you need, extend what you want. Clean separation of concerns at every level."}},
         }},
        {"/features",
         "section",
         {
             "//div[@class='feature-card'][h3='Template Outlets']/p[contains(., '<velt-template-outlet>')]",
             "//code[contains(., '<form velt-action=\"NewsletterForm:Subscribe\">')]",
         },
         {
             {"/html/body/main/div/div/div[@class='section-header']/h1", {"Features"}},
             {"//section[@class='demo-section']/h2",
              {"🧩 Component-Based Architecture", "⚡ HTMX Integration", "💉 Dependency Injection",
               "📄 Page Templates", "🚀 High Performance"}},
         }},
        {"/ecosystem",
         "section",
         {"//div[@class='ecosystem-card velt']//code[contains(., '<button velt-action=\":Like\">')]"},
         {
             {"/html/body/main/div/div/div[@class='section-header']/h1", {"The Ecosystem"}},
             {"//div[@class='ecosystem-grid']/div/@class",
              {"ecosystem-card harrowick", "ecosystem-card wendrift", "ecosystem-card velt"}},
         }},
        {"/demo",
         "section",
         {"//div[@class='aurora-canvas']", "//code[contains(., '<velt-outlet velt-id=\"aurora-waves\">')]"},
         {
             {"/html/body/main/div/div/div[@class='section-header']/h1", {"Interactive Demo"}},
             {"//div[@class='demo-controls']/button",
              {"🌞 Boost Solar Wind", "🌙 Calm Aurora", "🎨 Shift Colors", "🌊 Add Wave"}},
         }},
        {"/freedom",
         "section",
         {"/html/body/main/div/div/section[@class='freedom-section']/h1[.='Free as in Freedom']",
          "//blockquote[@class='pull-quote']/cite"},
         {
             {"//div[@class='features-grid']/div/h3[starts-with(., 'Freedom')]",
              {"Freedom 0", "Freedom 1", "Freedom 2", "Freedom 3"}},
         }},
    };
    return cases;
}

// Names of the elements and attributes of the component framework's vocabulary.
std::vector<std::string> framework_markup(const ParsedMarkup& page)
{
    // Any element or attribute whose name begins with velt- counts; the tests expect none of them
    // to reach the browser.
    return page.names("//*[starts-with(name(), 'velt-')] | //@*[starts-with(name(), 'velt-')]");
}

class SitePages : public testing::Test {
protected:
    // A fresh site process per test; the test stops if none could be started.
    void SetUp() override { ASSERT_TRUE(site = SiteProcess::serving()); }

    std::unique_ptr<SiteProcess> site;
    HttpClient client;
};

} // namespace

TEST_F(SitePages, EveryPageIsOneDocumentInTheLayoutWithItsOwnStructure)
{
    // Every route gets the same layout checks plus its own, with the route in the trace of each
    // failure.
    for (const PageCase& c : page_cases()) {
        SCOPED_TRACE(c.route);
        Response response = client.fetch(site->url(c.route));
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.header("content-type"), "text/html; charset=utf-8");
        ParsedMarkup page(response.body);
        // The page's own truths follow the shared layout ones, and the root check comes last.
        std::vector<std::string> truths = layout_truths;
        truths.insert(truths.end(), c.truths.begin(), c.truths.end());
        // Example: "/features" adds /html/body/main/div[@class='section']/div[@class='container'],
        // while "/" adds a main div with no class attribute.
        truths.push_back(c.root.empty() ? "/html/body/main/div[not(@class)]"
                                        : "/html/body/main/div[@class='" + c.root + "']/div[@class='container']");
        for (const std::string& truth : truths)
            EXPECT_TRUE(page.holds(truth)) << truth;
        auto lists = layout_lists;
        lists.insert(lists.end(), c.lists.begin(), c.lists.end());
        // Whole lists are compared, so a missing, extra or reordered node fails with its XPath in
        // the message.
        for (const auto& [xpath, expected] : lists)
            EXPECT_EQ(page.texts(xpath), expected) << xpath;
        // The framework's velt- markup must be gone after rendering, on every page.
        EXPECT_EQ(framework_markup(page), std::vector<std::string>{});
    }
}

TEST_F(SitePages, CompressedPagesAndTheStylesheetDecodeToThePlainBody)
{
    for (const char* route : {"/", "/features", "/ecosystem", "/freedom", "/styles/main.css"}) {
        // The reference body comes from a request that adds no Accept-Encoding line here.
        std::string plain = client.fetch(site->url(route)).body;
        for (const char* coding : {"gzip", "br", "zstd"}) {
            SCOPED_TRACE(std::string(route) + " " + coding);
            // Asks for one coding at a time, so the answer must name exactly that coding in
            // content-encoding.
            Response response = client.fetch(site->url(route), with_header(std::string("Accept-Encoding: ") + coding));
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.header("content-encoding"), coding);
            // Each coding must both shrink the body and decode back to exactly the reference body.
            EXPECT_LT(response.body.size(), plain.size());
            EXPECT_EQ(decoded_body(response), plain);
        }
    }
}

TEST_F(SitePages, TheStylesheetIsServedFromMemoryWithItsEntityTag)
{
    Response response = client.fetch(site->url("/styles/main.css"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.header("content-type"), "text/css; charset=utf-8");
    // The body must equal what main_stylesheet() returns, byte for byte.
    EXPECT_EQ(response.body, main_stylesheet());
    std::string tag = response.header("etag");
    // Only the tag's length is checked, not its content; the tag is then sent back unchanged, and
    // a match must answer 304 with an empty body.
    ASSERT_EQ(tag.size(), 66u) << tag;

    Response again = client.fetch(site->url("/styles/main.css"), with_header("If-None-Match: " + tag));
    EXPECT_EQ(again.status, 304);
    EXPECT_EQ(again.body, "");
}

TEST_F(SitePages, UnknownPathsAndComponentIdsAnswer404)
{
    struct Case {
        const char* target;
        const char* body;
    };
    // Path misses answer "Not Found"; a component address with an id of the right shape answers
    // "Invalid component ID" instead, so the two kinds of miss stay apart.
    const Case cases[] = {
        {"/nowhere", "Not Found"},
        {"/demo/more", "Not Found"},
        {"/styles/other.css", "Not Found"},
        {"/_velt/com/00000000-0000-4000-8000-000000000000/Poll", "Invalid component ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Response response = client.fetch(site->url(c.target));
        EXPECT_EQ(response.status, 404);
        EXPECT_EQ(response.body, c.body);
    }
}
