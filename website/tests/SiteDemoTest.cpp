// The live demo as browsers drive it over HTTP: the page's figures and waves, each
// action's effect on the shared aurora, the two polled fragments, and concurrent clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "HttpHarness.hpp"
#include "ParsedMarkup.hpp"
#include "SiteProcess.hpp"

using namespace VeltWebsiteTests;
using HarrowickTests::HttpClient;
using HarrowickTests::Response;

namespace {

// One aurora band as read back from its style attribute; the defaulted == compares every field
// exactly, which works because each number is checked to round-trip through %.17g.
struct Wave {
    double y_offset, amplitude, frequency;
    std::string color1, color2;
    double opacity, animation_delay;

    bool operator==(const Wave&) const = default;
};

// A number read back from a style, which must be written in the shortest %.17g form.
double style_number(const std::string& text)
{
    double value = std::strtod(text.c_str(), nullptr);
    char written[64];
    // Example: "0.5" parses to 0.5 and prints back as "0.5", but "0.1" prints as
    // "0.10000000000000001", so a style written as 0.1 fails here.
    std::snprintf(written, sizeof written, "%.17g", value);
    EXPECT_EQ(text, written);
    return value;
}

std::vector<Wave> waves_in(const ParsedMarkup& markup)
{
    // Groups 1 to 7 are y offset, amplitude, frequency, the two colours, opacity and delay; the
    // whole attribute must match, so any extra declaration fails.
    static const std::regex style(
        "--wave-y: (\\S+)%; --wave-amplitude: (\\S+)px; --wave-freq: (\\S+); --wave-color1: (#[0-9a-f]{6}); "
        "--wave-color2: (#[0-9a-f]{6}); --wave-opacity: (\\S+); --wave-delay: (\\S+)s; "
        "animation-delay: var\\(--wave-delay\\);");
    std::vector<Wave> waves;
    // Only empty aurora-wave divs count, in document order; a style that does not match is
    // reported and skipped, so later size checks also show it.
    for (const std::string& text : markup.texts("//div[@class='aurora-wave' and not(node())]/@style")) {
        std::smatch part;
        if (!std::regex_match(text, part, style)) {
            ADD_FAILURE() << "wave style " << text;
            continue;
        }
        waves.push_back({style_number(part[1]), style_number(part[2]), style_number(part[3]), part[4], part[5],
                         style_number(part[6]), style_number(part[7])});
    }
    return waves;
}

// What the demo page (or an action's answer, the page alone) shows.
struct Demo {
    std::vector<Wave> waves;
    // Solar wind, waves, intensity, colour mode.
    std::vector<std::string> figures;
    std::string counter;
    // The address each button's action calls, by its last path segment.
    std::vector<std::string> actions;
    std::string canvas_poll;
    std::string stats_poll;

    // Matches on "/" plus the name, so "Increment" cannot pick the Decrement address; the first
    // match wins, and an unknown name yields "" after a recorded failure.
    std::string action(const std::string& name) const
    {
        for (const std::string& address : actions)
            if (address.ends_with("/" + name))
                return address;
        ADD_FAILURE() << "no button calls " << name;
        return "";
    }
};

Demo demo_in(const ParsedMarkup& page)
{
    std::vector<std::string> counter = page.texts("//div[@class='stat-value']");
    // Takes the first text, or "" when the XPath selects nothing, so a missing counter or poll
    // address compares as empty instead of throwing.
    auto first = [](const std::vector<std::string>& texts) { return texts.empty() ? "" : texts.front(); };
    return {waves_in(page),
            page.texts("//div[@class='aurora-stat-value']"),
            first(counter),
            page.texts("//button/@hx-get"),
            first(page.texts("//div[@class='aurora-canvas']/@hx-get")),
            first(page.texts("//div[@class='aurora-stats']/@hx-get"))};
}

// strtod reads only the leading number: "400.0 km/s" gives 400 and "50%" gives 50.
double figure_number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

struct Palette {
    const char* name;
    const char* color1;
    const char* color2;
};

// Index 0 is the starting Green palette; the ShiftColors test walks indices 1 to 5 and then wraps
// to 0.
constexpr Palette palettes[] = {
    {"Green", "#22c55e", "#16a34a"}, {"Purple", "#7c3aed", "#a855f7"}, {"Blue", "#2563eb", "#3b82f6"},
    {"Mixed", "#22c55e", "#7c3aed"}, {"Fire", "#f59e0b", "#ef4444"},   {"Ocean", "#06b6d4", "#22c55e"},
};

// Half-open range [begin, end); expect_within below is the closed one.
void expect_in(double value, double begin, double end, const char* what)
{
    EXPECT_GE(value, begin) << what;
    EXPECT_LT(value, end) << what;
}

void expect_within(double value, double low, double high, const char* what)
{
    EXPECT_GE(value, low) << what;
    EXPECT_LE(value, high) << what;
}

class SiteDemo : public testing::Test {
protected:
    // Each test starts its own site process, so every test begins with the counter at 0 and three
    // fresh waves; a null result stops the test.
    void SetUp() override { ASSERT_TRUE(site = SiteProcess::serving()); }

    Demo open()
    {
        Response response = client.fetch(site->url("/demo"));
        EXPECT_EQ(response.status, 200);
        return demo_in(ParsedMarkup(response.body));
    }

    // Calls the named action of the page's buttons; the answer is the page alone, which
    // the browser puts in place of the page.
    Demo act(const Demo& demo, const std::string& name)
    {
        Response response = client.fetch(site->url(demo.action(name)));
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.header("content-type"), "text/html; charset=utf-8");
        ParsedMarkup page(response.body);
        // The answer must be a single body child, the section with its container and no layout
        // around it, and must carry no velt- element or attribute names.
        EXPECT_TRUE(page.holds("count(/html/body/*)=1 and /html/body/div[@class='section']/div[@class='container']"))
            << "not the page alone:\n" << response.body;
        EXPECT_EQ(page.names("//*[starts-with(name(), 'velt-')] | //@*[starts-with(name(), 'velt-')]"),
                  std::vector<std::string>{});
        return demo_in(page);
    }

    std::unique_ptr<SiteProcess> site;
    HttpClient client;
};

} // namespace

TEST_F(SiteDemo, AFreshSiteShowsThreeGreenWavesTheInitialFiguresAndItsControls)
{
    Demo demo = open();
    EXPECT_EQ(demo.figures, (std::vector<std::string>{"400.0 km/s", "3", "50%", "Green"}));
    EXPECT_EQ(demo.counter, "0");
    ASSERT_EQ(demo.waves.size(), 3u);
    for (const Wave& wave : demo.waves) {
        expect_in(wave.y_offset, 20, 60, "y-offset");
        expect_in(wave.amplitude, 10, 30, "amplitude");
        expect_in(wave.frequency, 0.5, 2, "frequency");
        expect_in(wave.opacity, 0.3, 0.8, "opacity");
        expect_in(wave.animation_delay, 0, 3, "animation-delay");
        EXPECT_EQ(wave.color1, "#22c55e");
        EXPECT_EQ(wave.color2, "#16a34a");
    }
    // Every button calls an action of the page itself.
    const std::regex page_action("/_velt/com/([0-9a-f-]{36})/(\\w+)");
    std::vector<std::string> names;
    std::string page_id;
    // Every address must match the pattern; the first one fixes the page id, the rest must share
    // it, and names keep the buttons' document order.
    for (const std::string& address : demo.actions) {
        std::smatch part;
        ASSERT_TRUE(std::regex_match(address, part, page_action)) << address;
        if (page_id.empty())
            page_id = part[1];
        EXPECT_EQ(part[1], page_id);
        names.push_back(part[2]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"BoostSolarWind", "CalmAurora", "ShiftColors", "AddWave", "Decrement",
                                               "Reset", "Increment"}));
    EXPECT_TRUE(std::regex_match(demo.canvas_poll, std::regex("/_velt/com/[0-9a-f-]{36}/Poll")));
    EXPECT_TRUE(std::regex_match(demo.stats_poll, std::regex("/_velt/com/[0-9a-f-]{36}/Poll")));
    // The two poll addresses differ, so the canvas and the stats are polled separately.
    EXPECT_NE(demo.canvas_poll, demo.stats_poll);
}

TEST_F(SiteDemo, EachActionChangesExactlyWhatItNames)
{
    using Check = std::function<void(const Demo& before, const Demo& after)>;
    auto same_aurora = [](const Demo& before, const Demo& after) {
        EXPECT_EQ(after.waves, before.waves);
        EXPECT_EQ(after.figures, before.figures);
    };
    // With reset true the expected counter is 0; otherwise it is the counter before plus the step,
    // so step 0 means nothing may change. Every such case also requires unchanged waves and
    // figures.
    auto counter_is = [same_aurora](int step_or_zero, bool reset) {
        return [=](const Demo& before, const Demo& after) {
            int expected = reset ? 0 : std::stoi(before.counter) + step_or_zero;
            EXPECT_EQ(after.counter, std::to_string(expected));
            same_aurora(before, after);
        };
    };
    // Bands keep their place, frequency, colours and delay; only size and opacity move.
    auto scaled = [](double factor, double step, double low, double high) {
        return [=](const Demo& before, const Demo& after) {
            ASSERT_EQ(after.waves.size(), before.waves.size());
            for (size_t i = 0; i < before.waves.size(); ++i) {
                Wave expected = before.waves[i];
                expected.amplitude = before.waves[i].amplitude * factor;
                // Amplitude must equal the exact product and opacity the clamped sum, compared bit
                // for bit through Wave's ==. Example: when boosting, opacity 0.85 + 0.1 is clamped
                // to 0.9; when calming, 0.25 − 0.1 is clamped up to 0.2.
                expected.opacity = std::clamp(before.waves[i].opacity + step, low, high);
                EXPECT_EQ(after.waves[i], expected) << "wave " << i;
            }
            EXPECT_EQ(after.counter, before.counter);
        };
    };
    struct Case {
        const char* action;
        Check check;
    };
    // Run in order on one page: from 0, Decrement gives -1, the two Increments 0 and 1, Reset 0,
    // and the unknown action must still answer 200 with everything unchanged.
    const Case cases[] = {
        {"Decrement", counter_is(-1, false)},
        {"Increment", counter_is(1, false)},
        {"Increment", counter_is(1, false)},
        {"Reset", counter_is(0, true)},
        {"NoSuchAction", counter_is(0, false)},
        {"BoostSolarWind",
         [&](const Demo& before, const Demo& after) {
             scaled(1.3, 0.1, 0, 0.9)(before, after);
             expect_within(figure_number(after.figures[0]), 600, 1000, "solar wind");
             expect_within(figure_number(after.figures[2]), 80, 100, "intensity");
             EXPECT_EQ(after.figures[3], before.figures[3]);
         }},
        {"CalmAurora",
         [&](const Demo& before, const Demo& after) {
             scaled(0.7, -0.1, 0.2, 1)(before, after);
             expect_within(figure_number(after.figures[0]), 300, 400, "solar wind");
             expect_within(figure_number(after.figures[2]), 30, 50, "intensity");
         }},
        {"AddWave",
         [](const Demo& before, const Demo& after) {
             ASSERT_EQ(after.waves.size(), before.waves.size() + 1);
             EXPECT_TRUE(std::equal(before.waves.begin(), before.waves.end(), after.waves.begin()));
             // The Waves figure tracks the band count, and the new band uses Green because no
             // ShiftColors runs in this test.
             EXPECT_EQ(after.figures[1], std::to_string(after.waves.size()));
             const Wave& added = after.waves.back();
             expect_in(added.y_offset, 20, 60, "y-offset");
             expect_in(added.opacity, 0.3, 0.8, "opacity");
             EXPECT_EQ(added.color1 + added.color2, "#22c55e#16a34a");
         }},
    };
    Demo demo = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Builds the address by swapping the last segment of the Reset address, e.g. ".../Reset"
        // becomes ".../NoSuchAction"; adding it to a copy lets act find actions that no button
        // calls.
        std::string address = demo.action("Reset");
        address.replace(address.rfind('/') + 1, std::string::npos, c.action);
        Demo before = demo;
        before.actions.push_back(address);
        demo = act(before, c.action);
        c.check(before, demo);
    }
}

TEST_F(SiteDemo, AddWaveKeepsTheEightNewestBands)
{
    Demo demo = open();
    // Three starting bands plus five added reach the limit of 8.
    for (int i = 0; i < 5; ++i)
        demo = act(demo, "AddWave");
    ASSERT_EQ(demo.waves.size(), 8u);
    Demo full = act(demo, "AddWave");
    ASSERT_EQ(full.waves.size(), 8u);
    EXPECT_EQ(full.figures[1], "8");
    // The oldest band drops out: bands 1 to 7 of the full set move to positions 0 to 6 and a new
    // band takes the last place.
    EXPECT_TRUE(std::equal(demo.waves.begin() + 1, demo.waves.end(), full.waves.begin()));
    EXPECT_NE(full.waves.back(), demo.waves.back());
}

TEST_F(SiteDemo, ShiftColorsGoesThroughTheSixPalettesAndNewBandsTakeTheCurrentOne)
{
    Demo demo = open();
    for (int step = 1; step <= 6; ++step) {
        // step % 6 makes the sixth shift wrap back to Green at index 0.
        const Palette& palette = palettes[step % 6];
        SCOPED_TRACE(palette.name);
        demo = act(demo, "ShiftColors");
        EXPECT_EQ(demo.figures[3], palette.name);
        for (const Wave& wave : demo.waves)
            EXPECT_EQ(wave.color1 + " " + wave.color2, std::string(palette.color1) + " " + palette.color2);
    }
    // One more shift gives Purple, and a band added after it takes Purple's colours.
    demo = act(act(demo, "ShiftColors"), "AddWave");
    EXPECT_EQ(demo.waves.back().color1 + " " + demo.waves.back().color2, "#7c3aed #a855f7");
}

TEST_F(SiteDemo, ACanvasPollMovesTheAuroraOneStepAndAnswersWithTheBandsAlone)
{
    Demo demo = open();
    // Repeated calming drives the amplitudes below 5, which the next step brings back.
    for (int i = 0; i < 4; ++i)
        demo = act(demo, "CalmAurora");
    // Four calms scale amplitudes by 0.7^4 = 0.2401, so a starting amplitude of 20 falls to about
    // 4.8 and one of 10 to 2.4; the poll must bring each back into [5, 40].
    Response response = client.fetch(site->url(demo.canvas_poll));
    EXPECT_EQ(response.status, 200);
    ParsedMarkup fragment(response.body);
    // The fragment holds only wave divs, with no container or page around them.
    EXPECT_TRUE(fragment.holds("count(/html/body/*) = count(/html/body/div[@class='aurora-wave'])")) << response.body;
    std::vector<Wave> moved = waves_in(fragment);
    ASSERT_EQ(moved.size(), demo.waves.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        SCOPED_TRACE(i);
        expect_within(moved[i].y_offset, 10, 70, "y-offset");
        // Each band's offset moves by at most 5 and stays within 10 to 70; frequency, opacity,
        // delay and colours must not change.
        expect_within(moved[i].y_offset, demo.waves[i].y_offset - 5, demo.waves[i].y_offset + 5, "y step");
        expect_within(moved[i].amplitude, 5, 40, "amplitude");
        EXPECT_EQ(moved[i].frequency, demo.waves[i].frequency);
        EXPECT_EQ(moved[i].opacity, demo.waves[i].opacity);
        EXPECT_EQ(moved[i].animation_delay, demo.waves[i].animation_delay);
        EXPECT_EQ(moved[i].color1 + moved[i].color2, demo.waves[i].color1 + demo.waves[i].color2);
    }
    // A fresh page shows exactly the polled bands, so the poll's step is kept on the site, not
    // only sent back.
    Demo after = open();
    EXPECT_EQ(after.waves, moved);
    expect_within(figure_number(after.figures[0]), 300, 600, "solar wind");
    expect_within(figure_number(after.figures[2]), 40, 80, "intensity");
}

TEST_F(SiteDemo, AStatsPollShowsTheFiguresAndChangesNothing)
{
    Demo demo = act(open(), "BoostSolarWind");
    Response first = client.fetch(site->url(demo.stats_poll));
    // Two polls must return identical bodies, and a page opened afterwards must show the same
    // waves, so this poll reads without changing state.
    Response second = client.fetch(site->url(demo.stats_poll));
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(second.body, first.body);
    ParsedMarkup block(first.body);
    EXPECT_TRUE(block.holds("count(/html/body/*)=1"));
    // The block points its own hx-get at the same address and swaps with outerHTML, so each
    // refresh every 5 seconds replaces it with the next one.
    EXPECT_EQ(block.texts("/html/body/div[@class='aurora-stats']/@hx-get"), std::vector<std::string>{demo.stats_poll});
    EXPECT_EQ(block.texts("/html/body/div/@hx-trigger"), std::vector<std::string>{"every 5s"});
    EXPECT_EQ(block.texts("/html/body/div/@hx-swap"), std::vector<std::string>{"outerHTML"});
    EXPECT_EQ(block.texts("//div[@class='aurora-stat-value']"), demo.figures);
    EXPECT_EQ(block.texts("//div[@class='aurora-stat-label']"),
              (std::vector<std::string>{"Solar Wind", "Waves", "Intensity", "Color Mode"}));
    EXPECT_EQ(open().waves, demo.waves);
}

TEST_F(SiteDemo, FiftyParallelIncrementsRaiseTheCounterByFifty)
{
    // The first Increment makes the counter 1, so 50 more must give 51.
    Demo demo = act(open(), "Increment");
    const std::string address = site->url(demo.action("Increment"));
    std::vector<std::thread> clicks;
    std::vector<long> statuses(50);
    // Each thread uses its own client and writes only its own slot of statuses, indexed by the i
    // it captured by value.
    for (size_t i = 0; i < statuses.size(); ++i)
        clicks.emplace_back([&, i] { statuses[i] = HttpClient().fetch(address).status; });
    for (std::thread& click : clicks)
        click.join();
    EXPECT_EQ(statuses, std::vector<long>(50, 200));
    EXPECT_EQ(open().counter, "51");
}
