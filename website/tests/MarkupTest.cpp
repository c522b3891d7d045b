/*
 * Parses the markup of every page, the layout, the components and the endpoints with ParsedMarkup
 * and checks it by XPath. markup_cases is one table of expectations per markup: conditions that
 * must hold, lists of selected texts in order, and links summarised as href, class and text. The
 * tests apply that table, then rules shared by all markup: parser complaints only for known
 * unknown tags, the framework's element and attribute vocabulary, unique ids with valid targets
 * and actions, links only to site routes, and a stylesheet rule for every class.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Components/AuroraWaveComponentMarkup.hpp"
#include "Components/CodeBlockComponentMarkup.hpp"
#include "Components/FeatureCardComponentMarkup.hpp"
#include "Components/StatCardComponentMarkup.hpp"
#include "Endpoints/AuroraCanvasEndpointMarkup.hpp"
#include "Endpoints/AuroraStatsEndpointMarkup.hpp"
#include "Pages/DemoPageMarkup.hpp"
#include "Pages/EcosystemPageMarkup.hpp"
#include "Pages/FeaturesPageMarkup.hpp"
#include "Pages/FreedomPageMarkup.hpp"
#include "Pages/HomePageMarkup.hpp"
#include "ParsedMarkup.hpp"
#include "Styles/MainStylesheet.hpp"
#include "Templates/SiteLayoutTemplateMarkup.hpp"

using VeltWebsiteTests::ParsedMarkup;

namespace {

// The selected nodes' texts (attribute values or collapsed element texts), in order.
struct ListCheck {
    // XPath whose selected nodes are compared as one whole list against expected, so both order
    // and count matter.
    std::string xpath;
    std::vector<std::string> expected;
};

// The selected links, each as "href | class | text" ("href | text" without a class).
struct LinkCheck {
    // XPath selecting link elements; describe_links describes each one and the list is compared in
    // order.
    std::string xpath;
    std::vector<std::string> expected;
};

// One row of the table: a name for traces, the function returning the markup, and the three kinds
// of checks.
struct MarkupCase {
    const char* name;
    // Pointer to one of the markup functions; each test calls it again and parses the result
    // afresh.
    std::string_view (*markup)();
    // Rows marked as fragments must parse to a body with exactly one child.
    bool fragment; // one root element, which the parser places in an implied body
    // XPath expressions handed to ParsedMarkup::holds. Some are comparisons such as count(...)=3;
    // others are plain paths meant to select at least one node.
    std::vector<std::string> truths;
    std::vector<ListCheck> lists;
    std::vector<LinkCheck> links;
};

// The closing call-to-action block that the content pages share; rows append /h2 or the
// hero-actions links to it.
const std::string cta = "//div[@class='text-center']";
// Finds the figures block by class, id, poll action and five-second trigger, but not by hx-swap,
// because the demo page's copy and the endpoint's differ there; each row adds its own hx-swap
// test. Rows use substr(1) to drop one slash of the leading //, so "/html/body" + "/div[...]" asks
// for a direct child of body.
const std::string stats_block =
    "//div[@class='aurora-stats' and @velt-id='aurora-stats' and @velt-action='AuroraStatsEndpoint:Poll'"
    " and @hx-trigger='every 5s']";
// Shared by the demo page and stats endpoint rows, so both copies of the figures block must list
// the same ids in the same order.
const std::vector<std::string> figure_ids = {"solar-wind", "wave-count", "intensity", "color-mode"};
// Labels in the same order as the ids.
const std::vector<std::string> figure_labels = {"Solar Wind", "Waves", "Intensity", "Color Mode"};

// Built once, on the first call, and shared by every test.
const std::vector<MarkupCase>& markup_cases()
{
    // A positional step such as //div[@class='footer-section'][3] takes the third such div among
    // its siblings, and section[3] takes the third section child. Reordering sections or footer
    // columns therefore changes which block a check reads. The layout row keeps header, main and
    // footer as body's only children and requires the footer's social link to share its href with
    // the Community column's external link. Most component and endpoint rows check only their
    // skeleton, with their velt-id slots required empty through not(node()).
    static const std::vector<MarkupCase> cases = {
        {"SiteLayoutTemplate", &site_layout_template_markup, false,
         {
             "/html[@lang='en']",
             "/html/head/meta[@charset='UTF-8']",
             "/html/head/meta[@name='viewport' and @content='width=device-width, initial-scale=1.0']",
             "/html/head/title[contains(., 'Velt')]",
             "/html/head/meta[@name='description' and contains(@content, 'htmx')]",
             "/html/head/link[@rel='stylesheet' and @href='/styles/main.css']",
             // An empty icon, so that browsers ask for no /favicon.ico, which no route serves.
             "/html/head/link[@rel='icon' and @href='data:,']",
             "/html/head/script[@velt-res='htmx.js' and not(node())]",
             "count(/html/body/*)=3",
             "count(//velt-template-outlet)=1",
             "/html/body/main/velt-template-outlet[not(node())]",
             "/html/body/header[@class='site-header']/div[@class='header-content']"
             "/a[@href='/' and @class='logo']/div[@class='logo-icon' and .='⚡']",
             "/html/body/footer[@class='site-footer']/div[@class='container']/div[@class='footer-content']",
             "//div[@class='footer-brand']/a[@href='/' and @class='logo']/div[@class='logo-icon']",
             "//div[@class='footer-brand']/p",
             "//div[@class='footer-bottom']/p",
             "//div[@class='footer-section'][3]//a[@rel='external' and starts-with(@href, 'https://')]",
             "//div[@class='footer-social']/a[@rel='external' and .='⌨']/@href"
             " = //div[@class='footer-section'][3]//a[@rel='external']/@href",
         },
         {
             {"//div[@class='header-content']/nav/ul[@class='nav-links']/li/a/@href",
              {"/features", "/ecosystem", "/demo", "/freedom"}},
             {"//div[@class='footer-content']/div/@class",
              {"footer-brand", "footer-section", "footer-section", "footer-section"}},
             {"//div[@class='footer-section']/h4", {"Framework", "Ecosystem", "Community"}},
             {"//div[@class='footer-section']/ul/@class", {"footer-links", "footer-links", "footer-links"}},
             {"//div[@class='footer-bottom']/div/@class", {"footer-social"}},
         },
         {
             {"//ul[@class='nav-links']//a",
              {"/features | Features", "/ecosystem | Ecosystem", "/demo | Demo", "/freedom | Freedom"}},
             {"//div[@class='header-content']/a[@class='nav-cta']", {"/demo | nav-cta | Try Demo"}},
             {"//div[@class='footer-section'][1]//a",
              {"/features | Features", "/ecosystem | Ecosystem", "/demo | Live Demo"}},
             {"//div[@class='footer-section'][2]//a",
              {"/ecosystem | Harrowick", "/ecosystem | Wendrift", "/ecosystem | Velt"}},
             {"//div[@class='footer-section'][3]/ul/li[1]/a", {"/freedom | Free Software"}},
         }},

        {"HomePage", &home_page_markup, true,
         {
             "/html/body/div[@velt-id='home']",
             "//section[@class='hero']//span[@class='hero-badge' and .='⚡ Free & Open Source']",
             "//section[@class='hero']//h1",
             "//section[@class='hero']//p[@class='hero-subtitle']",
             "count(//velt-outlet)=1",
             "/html/body/div/section[3]//div[@class='features-grid']/velt-outlet[@velt-id='features' and not(node())]",
             "/html/body/div/section[3]//div[@class='section-header'][h2 and p]",
             "/html/body/div/section[4]//div[@class='section-header'][h2='Clean, Intuitive Code' and p]",
             "/html/body/div/section[4]//div[@class='code-block']//code"
             "[contains(., 'Increment') and contains(., 'Decrement')]",
             "/html/body/div/section[5]//div[@class='freedom-section']"
             "[div[@class='freedom-icon' and .='🕊'] and h2='Free as in Freedom' and p]",
         },
         {
             {"/html/body/div/section/@class", {"hero", "section", "section", "section", "section"}},
             {"/html/body/div/section[2]//div[@class='stats-grid']/div[@class='stat-card']/div[@class='stat-value']",
              {"100%", "0", "∞", "FREE"}},
             {"/html/body/div/section[2]//div[@class='stat-card'][position() > 1]/div[@class='stat-label']",
              {"JavaScript Required", "Possibilities", "Forever"}},
         },
         {
             {"//section[@class='hero']//div[@class='hero-actions']/a",
              {"/demo | btn btn-primary | ✨ Try Live Demo", "/features | btn btn-secondary | Explore Features"}},
             {"//div[@class='freedom-section']/div[@class='hero-actions']/a",
              {"/freedom | btn btn-accent | Learn About Freedom",
               "/ecosystem | btn btn-secondary | Explore Ecosystem"}},
         }},

        {"FeaturesPage", &features_page_markup, true,
         {
             "/html/body/div[@velt-id='features-page' and @class='section']",
             "//div[@class='section-header'][h1='Features' and p]",
             "//div[@class='feature-card'][h3='Lifecycle Hooks']/p"
             "[contains(., 'prepare') and contains(., 'handle_action')]",
             "//div[@class='feature-card'][h3='velt-target']/p[contains(., 'velt-id')]",
             "//div[@class='feature-card'][h3='Template Outlets']/p[contains(., '<velt-template-outlet>')]",
             "//section[@class='demo-section'][2]//code[contains(., 'velt-action=') and contains(., 'velt-target=')"
             " and contains(., '<form') and contains(., 'velt-global=')]",
             "//section[@class='demo-section'][3]/p[contains(., 'Wendrift')]",
             "//section[@class='demo-section'][3]//code[contains(., 'inject') and contains(., 'singleton')"
             " and contains(., 'scoped') and contains(., 'transient')]",
             "//section[@class='demo-section'][5]/p[contains(., 'Harrowick')]",
             "count(//section[@class='demo-section'][1]//div[@class='features-grid']/div[@class='feature-card'])=3",
         },
         {
             {"//section[@class='demo-section']/h2",
              {"🧩 Component-Based Architecture", "⚡ HTMX Integration", "💉 Dependency Injection",
               "📄 Page Templates", "🚀 High Performance"}},
             {"//div[@class='feature-card']/h3",
              {"Encapsulated State", "Outlets & Children", "Lifecycle Hooks", "velt-action", "velt-target",
               "velt-global", "Nested Layouts", "Route-Based", "Template Outlets"}},
             {"//div[@class='feature-card']/div/@class",
              {"feature-icon purple", "feature-icon blue", "feature-icon green", "feature-icon purple",
               "feature-icon blue", "feature-icon green", "feature-icon purple", "feature-icon blue",
               "feature-icon green"}},
             {"//div[@class='feature-card']/div", {"📦", "🔗", "♻", "🎯", "🔍", "🌐", "🏗", "📍", "🔌"}},
             {"//span[@class='code-lang']", {"HTML with Velt Attributes", "C++"}},
             {"//section[@class='demo-section'][5]//div[@class='stat-value']", {"Native", "Brotli", "Zero", "Fast"}},
             {"//section[@class='demo-section'][5]//div[@class='stat-label']",
              {"Code Execution", "Compression", "JavaScript Required", "Resource Loading"}},
             {cta + "/h2", {"Ready to Build?"}},
         },
         {
             {cta + "/div[@class='hero-actions']/a", {"/demo | btn btn-primary | Try Live Demo"}},
         }},

        {"EcosystemPage", &ecosystem_page_markup, true,
         {
             "/html/body/div[@velt-id='ecosystem-page' and @class='section']",
             "//div[@class='section-header'][h1='The Ecosystem' and p]",
             "count(//div[@class='ecosystem-grid']/div[count(p)=1 and div[@class='code-block']])=3",
             "//div[@class='ecosystem-card harrowick']//code"
             "[contains(., '8080') and contains(., 'compression') and contains(., 'add_endpoint')"
             " and contains(., 'run()')]",
             "//div[@class='ecosystem-card wendrift']//code[contains(., 'singleton') and contains(., 'scoped')"
             " and contains(., 'transient') and contains(., 'inject')]",
             "//div[@class='ecosystem-card velt']//code[contains(., '<button velt-action=')]",
             "//section[@class='demo-section'][2]//code[contains(., 'Browser') and contains(., 'Harrowick')"
             " and contains(., 'Wendrift') and contains(., 'Velt') and contains(., '┌')]",
         },
         {
             {"//div[@class='ecosystem-grid']/div/@class",
              {"ecosystem-card harrowick", "ecosystem-card wendrift", "ecosystem-card velt"}},
             {"//div[@class='ecosystem-grid']/div/h3/div[@class='ecosystem-logo']", {"H", "W", "V"}},
             {"//div[@class='ecosystem-grid']/div/h3/text()", {"Harrowick", "Wendrift", "Velt"}},
             {"//div[@class='ecosystem-card harrowick']//span[@class='tag']",
              {"HTTP Server", "Routing", "Compression", "Fast Resources", "Middleware"}},
             {"//div[@class='ecosystem-card wendrift']//span[@class='tag']",
              {"IoC Container", "DI", "Lifecycles", "Factories", "Modules"}},
             {"//div[@class='ecosystem-card velt']//span[@class='tag']",
              {"Components", "HTMX", "Templates", "Outlets", "Actions"}},
             {"//section[@class='demo-section']/h2", {"🔗 How They Work Together", "🏗 Architecture Overview"}},
             {"//section[@class='demo-section'][1]//div[@class='feature-card']/div/@class",
              {"feature-icon blue", "feature-icon green", "feature-icon purple"}},
             {"//section[@class='demo-section'][1]//div[@class='feature-card']/div", {"1", "2", "3"}},
             {"//section[@class='demo-section'][1]//div[@class='feature-card']/h3",
              {"Harrowick Handles HTTP", "Wendrift Manages Dependencies", "Velt Renders UI"}},
             {"//section[@class='demo-section'][2]//span[@class='code-lang']", {"Request Flow"}},
             {cta + "/h2", {"Experience the Power"}},
         },
         {
             {cta + "/div[@class='hero-actions']/a",
              {"/demo | btn btn-primary | Try Live Demo", "/features | btn btn-secondary | View Features"}},
         }},

        {"FreedomPage", &freedom_page_markup, true,
         {
             "/html/body/div[@velt-id='freedom-page' and @class='section']",
             "//section[@class='freedom-section'][1]"
             "[div[@class='freedom-icon' and .='🕊'] and h1='Free as in Freedom' and p]",
             "//div[@class='section-header'][h2='The Four Essential Freedoms' and p]",
             "count(//div[@class='feature-card'][starts-with(h3, 'Freedom ')][p/strong])=4",
             "//section[@class='demo-section']//blockquote[@class='pull-quote'][p and cite]",
         },
         {
             {"//div[@class='feature-card'][starts-with(h3, 'Freedom ')]/div",
              {"0\uFE0F\u20E3", "1\uFE0F\u20E3", "2\uFE0F\u20E3", "3\uFE0F\u20E3"}},
             {"//div[@class='feature-card'][starts-with(h3, 'Freedom ')]/div/@class",
              {"feature-icon purple", "feature-icon blue", "feature-icon green", "feature-icon purple"}},
             {"//div[@class='feature-card']/h3[starts-with(., 'Freedom ')]",
              {"Freedom 0", "Freedom 1", "Freedom 2", "Freedom 3"}},
             {"//section[@class='demo-section'][1]/h2", {"💚 Why Free Software Matters"}},
             {"//section[@class='demo-section'][1]//div[h3 and p]/h3",
              {"🔓 Transparency", "🛡 Security", "📚 Learning", "🌐 Community", "♾ Longevity", "⚖ Ethics"}},
             {"//div[@class='ecosystem-grid']/preceding-sibling::div[@class='section-header']/h2", {"📜 Licensing"}},
             {"//div[@class='ecosystem-grid']/div[count(p)=2]/@class",
              {"ecosystem-card velt", "ecosystem-card harrowick", "ecosystem-card wendrift"}},
             {"//div[@class='ecosystem-grid']/div/h3/div[@class='ecosystem-logo']", {"V", "H", "W"}},
             {"//section[@class='demo-section'][2]/h2", {"🤝 Contributing"}},
             {"//section[@class='demo-section'][2]//div[@class='feature-card']/div/@class",
              {"feature-icon blue", "feature-icon green", "feature-icon purple"}},
             {"//section[@class='demo-section'][2]//div[@class='feature-card']/div", {"💻", "📝", "🐛"}},
             {"//section[@class='demo-section'][2]//div[@class='feature-card']/h3",
              {"Code", "Documentation", "Testing"}},
             {cta + "/h2", {"Join the Community"}},
         },
         {
             {cta + "/div[@class='hero-actions']/a",
              {"/demo | btn btn-primary | Try Demo", "/features | btn btn-secondary | Explore Features"}},
         }},

        {"DemoPage", &demo_page_markup, true,
         {
             "/html/body/div[@velt-id='demo-page' and @class='section']/div[@class='container']",
             "//div[@class='section-header'][h1='Interactive Demo' and p]",
             "count(//button)=7",
             "count(//button[@class='demo-btn' and @velt-target='demo-page' and @hx-swap='outerHTML'])=7",
             "count(//velt-outlet)=1",
             "//section[@class='demo-section'][1]/div[@class='aurora-canvas' and @velt-id='aurora-canvas'"
             " and @velt-action='AuroraCanvasEndpoint:Poll' and @hx-trigger='every 5s'"
             " and @hx-swap='innerHTML transition:true']/velt-outlet[@velt-id='aurora-waves' and not(node())]",
             // The page's figures block swaps with a view transition; the block that replaces
             // it (the stats endpoint's) swaps without one.
             "//section[@class='demo-section'][1]" + stats_block.substr(1) + "[@hx-swap='outerHTML transition:true']",
             "//div[@class='stat-card' and contains(@style, 'min-width: 200px')]"
             "[div[@class='stat-value' and @velt-id='counter-value'] and div[@class='stat-label']='Current Count']",
             "//section[@class='demo-section'][3]//span[@class='code-lang']='HTML'",
             "//section[@class='demo-section'][3]//code[contains(., 'velt-action=') and contains(., 'velt-target=')"
             " and contains(., 'hx-trigger=')]",
         },
         {
             {"//section[@class='demo-section'][1]/div[@class='demo-header']/h2", {"🌌 Live Aurora Borealis"}},
             {"//div[@class='demo-controls']/button/@velt-action",
              {":BoostSolarWind", ":CalmAurora", ":ShiftColors", ":AddWave"}},
             {"//div[@class='demo-controls']/button",
              {"🌞 Boost Solar Wind", "🌙 Calm Aurora", "🎨 Shift Colors", "🌊 Add Wave"}},
             {stats_block + "/div[@class='aurora-stat']/div[@class='aurora-stat-value']/@velt-id", figure_ids},
             {stats_block + "/div[@class='aurora-stat']/div[@class='aurora-stat-label']", figure_labels},
             {"//section[@class='demo-section'][2]/h2", {"🔢 Simple Counter"}},
             {"//section[@class='demo-section'][2]//button/@velt-action", {":Decrement", ":Reset", ":Increment"}},
             {"//section[@class='demo-section'][2]//button", {"\u2212 Decrement", "↺ Reset", "+ Increment"}},
             {"//section[@class='demo-section'][3]/h2", {"⚙ How It Works"}},
             {"//section[@class='demo-section'][3]//div[@class='feature-card']/div/@class",
              {"feature-icon purple", "feature-icon blue", "feature-icon green"}},
             {"//section[@class='demo-section'][3]//div[@class='feature-card']/div", {"🔄", "⚡", "🎨"}},
             {"//section[@class='demo-section'][3]//div[@class='feature-card']/h3",
              {"Server Polling", "Shared State", "CSS Gradients"}},
             {cta + "/h2", {"Want to Learn More?"}},
         },
         {
             {cta + "/div[@class='hero-actions']/a",
              {"/features | btn btn-primary | View Features", "/ecosystem | btn btn-secondary | See Ecosystem"}},
         }},

        {"FeatureCardComponent", &feature_card_component_markup, true,
         {
             "count(/html/body/div[@class='feature-card']/*)=3",
             "/html/body/div/div[@class='feature-icon' and @velt-id='icon' and not(node())]",
             "/html/body/div/h3[@velt-id='title' and not(node())]",
             "/html/body/div/p[@velt-id='description' and not(node())]",
         },
         {},
         {}},

        {"AuroraWaveComponent", &aurora_wave_component_markup, true,
         {"/html/body/div[@class='aurora-wave' and @velt-id='wave' and not(node())]"},
         {},
         {}},

        {"CodeBlockComponent", &code_block_component_markup, true,
         {
             "count(/html/body/div[@class='code-block']/*)=2",
             "/html/body/div/div[@class='code-header']/span[@class='code-lang' and @velt-id='language']",
             "/html/body/div/pre/code[@velt-id='code' and not(node())]",
         },
         {},
         {}},

        {"StatCardComponent", &stat_card_component_markup, true,
         {
             "count(/html/body/div[@class='stat-card']/*)=2",
             "/html/body/div/div[@class='stat-value' and @velt-id='value']",
             "/html/body/div/div[@class='stat-label' and @velt-id='label']",
         },
         {},
         {}},

        {"AuroraCanvasEndpoint", &aurora_canvas_endpoint_markup, true,
         {"/html/body/velt-outlet[@velt-id='waves' and not(node())]"},
         {},
         {}},

        {"AuroraStatsEndpoint", &aurora_stats_endpoint_markup, true,
         {"/html/body" + stats_block.substr(1) + "[@hx-swap='outerHTML']"},
         {
             {stats_block + "/div[@class='aurora-stat']/div[@class='aurora-stat-value']/@velt-id", figure_ids},
             {stats_block + "/div[@class='aurora-stat']/div[@class='aurora-stat-label']", figure_labels},
         },
         {}},
    };
    return cases;
}

// Joins texts with ", " between them: {"a", "b"} gives "a, b". An empty list gives an empty
// string, which describe_links reads as no class.
std::string joined(const std::vector<std::string>& texts)
{
    std::string result;
    for (const auto& text : texts)
        result += (result.empty() ? "" : ", ") + text;
    return result;
}

// Describes each node that xpath selects as "href | class | text", dropping the class part when
// there is none. The node count comes from the texts list, which has one entry per node.
std::vector<std::string> describe_links(const ParsedMarkup& markup, const std::string& xpath)
{
    std::vector<std::string> links;
    std::size_t count = markup.texts(xpath).size();
    for (std::size_t i = 1; i <= count; ++i) {
        // The parentheses make the index count over the whole selection in document order:
        // (//ul[@class='nav-links']//a)[2] is the second nav link, while
        // //ul[@class='nav-links']//a[2] would ask for a second a inside each li and find none.
        // XPath indices start at 1.
        std::string link = "(" + xpath + ")[" + std::to_string(i) + "]";
        // A class attribute is one value, so "btn btn-primary" stays whole in the description.
        std::string classes = joined(markup.texts(link + "/@class"));
        links.push_back(joined(markup.texts(link + "/@href")) + (classes.empty() ? "" : " | " + classes) + " | " +
                        joined(markup.texts(link)));
    }
    return links;
}

} // namespace

// The only complaint allowed is libxml2's unknown-tag code for one of the listed names. Any other
// complaint, or that code for another name, fails the row and prints its code and message.
TEST(Markup, ParsesWithoutComplaintsBeyondTagsUnknownToTheParser)
{
    // The parser knows no HTML5 sectioning element and none of the framework's own.
    const std::set<std::string> unknown_but_expected = {"header",  "nav",         "main",
                                                        "footer",  "section",     "velt-outlet",
                                                        "velt-template-outlet"};
    for (const MarkupCase& page : markup_cases()) {
        SCOPED_TRACE(page.name);
        ParsedMarkup markup(page.markup());
        for (const auto& complaint : markup.complaints()) {
            bool expected =
                complaint.code == XML_HTML_UNKNOWN_TAG && unknown_but_expected.contains(complaint.subject);
            EXPECT_TRUE(expected) << complaint.code << ": " << complaint.message;
        }
    }
}

// Applies each row's own checks. List and link checks compare whole vectors, so an extra, missing
// or moved node fails.
TEST(Markup, HoldsTheStructureOfItsPage)
{
    for (const MarkupCase& page : markup_cases()) {
        SCOPED_TRACE(page.name);
        ParsedMarkup markup(page.markup());
        for (const std::string& truth : page.truths)
            EXPECT_TRUE(markup.holds(truth)) << truth;
        for (const ListCheck& list : page.lists)
            EXPECT_EQ(markup.texts(list.xpath), list.expected) << list.xpath;
        for (const LinkCheck& links : page.links)
            EXPECT_EQ(describe_links(markup, links.xpath), links.expected) << links.xpath;
    }
}

// What every markup text must keep so that the framework renders it as meant.
TEST(Markup, FollowsTheRulesOfTheComponentVocabulary)
{
    // Each rule holds over a whole document. code may hold no child elements and pre nothing but
    // code, so sample markup must be written as escaped text. A velt- element must be a
    // velt-outlet with a velt-id or the template outlet. Each code-block, feature-card and
    // stat-card needs the full widget structure, since the count of all must equal the count of
    // complete ones. Icon and button classes may use only the listed variants; padding the class
    // with spaces matches btn as a whole word, so demo-btn is exempt.
    const std::vector<std::string> rules = {
        // Samples and quoted element names are text, never markup.
        "count(//code/* | //pre/*[not(self::code)])=0",
        // The only framework elements are named outlets and the template outlet.
        "count(//*[starts-with(local-name(), 'velt-')][not(self::velt-outlet[@velt-id] or self::velt-template-outlet)])=0",
        // Widget blocks written into pages keep the widgets' structure.
        "count(//div[@class='code-block']) = count(//div[@class='code-block']"
        "[div[@class='code-header'][div[@class='code-dots'][count(*)=3 and div[1][@class='code-dot red']"
        " and div[2][@class='code-dot yellow'] and div[3][@class='code-dot green']] and span[@class='code-lang']]"
        " and pre/code])",
        "count(//div[@class='feature-card']) = count(//div[@class='feature-card'][h3 and p])",
        "count(//div[@class='stat-card']) = count(//div[@class='stat-card'][div[@class='stat-value'] and "
        "div[@class='stat-label']])",
        "count(//*[starts-with(@class, 'feature-icon ')]"
        "[not(@class='feature-icon purple' or @class='feature-icon blue' or @class='feature-icon green')])=0",
        "count(//*[contains(concat(' ', @class, ' '), ' btn ')]"
        "[not(@class='btn btn-primary' or @class='btn btn-secondary' or @class='btn btn-accent')])=0",
    };
    for (const MarkupCase& page : markup_cases()) {
        SCOPED_TRACE(page.name);
        ParsedMarkup markup(page.markup());
        // The parser wraps a fragment in implied html and body elements, so a single child under
        // body means the fragment has one root.
        if (page.fragment) {
            EXPECT_TRUE(markup.holds("count(/html/body/*)=1"));
        }
        for (const std::string& rule : rules)
            EXPECT_TRUE(markup.holds(rule)) << rule;

        // Counts each velt-id in this markup. Every id must occur exactly once, and each
        // velt-target must name one of them, as velt-target='demo-page' names the demo page's
        // root.
        std::map<std::string, int> ids;
        for (const auto& id : markup.texts("//@velt-id"))
            ++ids[id];
        for (const auto& [id, count] : ids)
            EXPECT_EQ(count, 1) << "velt-id " << id;
        for (const auto& target : markup.texts("//@velt-target"))
            EXPECT_TRUE(ids.contains(target)) << "velt-target " << target;
        // An action needs a colon with a name after it: AuroraStatsEndpoint:Poll and :Increment
        // pass, while Poll: and Poll fail.
        for (const auto& action : markup.texts("//@velt-action")) {
            auto colon = action.find(':');
            EXPECT_TRUE(colon != std::string::npos && colon + 1 < action.size()) << "velt-action " << action;
        }
    }
}

TEST(Markup, LinksLeadOnlyToTheSitesRoutes)
{
    const std::set<std::string> routes = {"/", "/features", "/ecosystem", "/demo", "/freedom", "/styles/main.css"};
    for (const MarkupCase& page : markup_cases()) {
        SCOPED_TRACE(page.name);
        ParsedMarkup markup(page.markup());
        for (const auto& href : markup.texts("//@href"))
            if (!href.starts_with("https://") && !href.starts_with("data:")) {
                EXPECT_TRUE(routes.contains(href)) << href;
            }
    }
}

TEST(Markup, EveryClassHasARuleInTheStylesheet)
{
    const std::string_view sheet = main_stylesheet();
    // Looks for .name followed by a character that cannot continue a CSS class name, so .btn
    // inside .btn-primary does not count while .btn { or .btn:hover does. A match at the very end
    // of the sheet also counts. Any such occurrence passes, wherever it sits in the sheet.
    auto styled = [&](const std::string& name) {
        std::string selector = "." + name;
        for (auto at = sheet.find(selector); at != std::string_view::npos; at = sheet.find(selector, at + 1)) {
            char next = at + selector.size() < sheet.size() ? sheet[at + selector.size()] : ' ';
            if (!(std::isalnum(static_cast<unsigned char>(next)) || next == '-' || next == '_'))
                return true;
        }
        return false;
    };
    for (const MarkupCase& page : markup_cases()) {
        SCOPED_TRACE(page.name);
        ParsedMarkup markup(page.markup());
        // Splits each class attribute at single spaces. end > start skips the empty pieces left by
        // doubled or leading spaces, and start = end + 1 steps over the space or past the end.
        for (const auto& classes : markup.texts("//@class")) {
            std::size_t start = 0;
            while (start < classes.size()) {
                std::size_t end = classes.find(' ', start);
                if (end == std::string::npos)
                    end = classes.size();
                if (end > start) {
                    std::string name = classes.substr(start, end - start);
                    EXPECT_TRUE(styled(name)) << name;
                }
                start = end + 1;
            }
        }
    }
}
