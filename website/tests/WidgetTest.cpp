// The widgets rendered in-process, as the pages' outlets render them: what their
// properties put into the markup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <Velt/Velt.hpp>
#include <Wendrift/Wendrift.hpp>

#include "Components/AuroraWaveComponent.hpp"
#include "Components/CodeBlockComponent.hpp"
#include "Components/FeatureCardComponent.hpp"
#include "Components/StatCardComponent.hpp"
#include "MainLoop.hpp"
#include "ParsedMarkup.hpp"

using VeltWebsiteTests::ParsedMarkup;

namespace {

class Widgets : public testing::Test {
protected:
    // Member initialisers have already created the container and scope, so these registrations
    // happen after the scope exists. The widgets are transient, so each make call yields a fresh
    // instance, while PathProvider is shared.
    Widgets()
    {
        container->register_singleton<Velt::PathProvider>();
        container->register_transient<FeatureCardComponent>();
        container->register_transient<AuroraWaveComponent>();
        container->register_transient<CodeBlockComponent>();
        container->register_transient<StatCardComponent>();
    }

    // Every widget in a test resolves from the same scope.
    template <class T> std::shared_ptr<T> make() { return scope->resolve<T>(); }

    // The rendering's body as the browser receives it.
    std::string render(const std::shared_ptr<Velt::Component>& widget)
    {
        // await_result waits for to_document to finish. Only the body's outer HTML is kept, and
        // the XPaths below address it from /html/body.
        return HarrowickTests::await_result(widget->to_document())->get_body()->get_outer_html();
    }

    std::shared_ptr<Wendrift::Container> container = Wendrift::Container::create();
    std::shared_ptr<Wendrift::Scope> scope = container->create_scope();
};

} // namespace

TEST_F(Widgets, AFeatureCardShowsItsInitialValues)
{
    ParsedMarkup card(render(make<FeatureCardComponent>()));
    // With no setters called, the card should show its defaults: a purple icon class holding a
    // star, the title Feature and the description Description.
    EXPECT_EQ(card.texts("/html/body/div[@class='feature-card']/div[@class='feature-icon purple']"),
              std::vector<std::string>{"⭐"});
    EXPECT_EQ(card.texts("/html/body/div/h3"), std::vector<std::string>{"Feature"});
    EXPECT_EQ(card.texts("/html/body/div/p"), std::vector<std::string>{"Description"});
}

TEST_F(Widgets, TextsWithAngleBracketsShowLiterallyAndNeverBecomeMarkup)
{
    // These mix plain tags, an ampersand and a velt-outlet element with a velt-id attribute,
    // markup the framework itself would act on if it were left unescaped.
    const std::string tags = "<b>bold</b> & <velt-outlet velt-id=\"x\"></velt-outlet>";
    const std::string script = "<script>alert(1)</script>";

    auto card = make<FeatureCardComponent>();
    // This chooses the icon's colour class, which the first XPath of the card's case then matches
    // as 'feature-icon blue'.
    card->set_icon("blue");
    card->set_icon_emoji(script);
    card->set_title(tags);
    card->set_description("a < b && c > d");
    auto code = make<CodeBlockComponent>();
    code->set_language("<HTML>");
    code->set_code(tags + " " + script);
    auto stat = make<StatCardComponent>();
    stat->set_value("<1>");
    stat->set_label(script);

    struct Case {
        std::shared_ptr<Velt::Component> widget;
        std::vector<std::pair<std::string, std::string>> texts; // XPath, decoded text
    };
    const Case cases[] = {
        {card,
         {{"//div[@class='feature-icon blue']", script},
          {"//h3", tags},
          {"//p", "a < b && c > d"}}},
        {code, {{"//span[@class='code-lang']", "<HTML>"}, {"//pre/code", tags + " " + script}}},
        {stat, {{"//div[@class='stat-value']", "<1>"}, {"//div[@class='stat-label']", script}}},
    };
    for (const Case& c : cases) {
        std::string html = render(c.widget);
        SCOPED_TRACE(html);
        ParsedMarkup widget(html);
        for (const auto& [xpath, text] : c.texts) {
            // Appending text() selects only text nodes. Expecting exactly one, equal to the
            // original string after decoding, shows the value was escaped rather than parsed into
            // child elements.
            std::vector<std::string> found = widget.texts(xpath + "/text()");
            EXPECT_EQ(found, std::vector<std::string>{text}) << xpath;
        }
        // Across the whole rendering, no b or script element and no velt- element or attribute may
        // appear.
        EXPECT_FALSE(widget.holds("//b | //script | //*[starts-with(name(), 'velt-')] | //@*[starts-with(name(), 'velt-')]"));
    }
}

TEST_F(Widgets, AWaveWritesItsOwnValuesIntoItsStyle)
{
    auto wave = make<AuroraWaveComponent>();
    wave->set_wave_id(4);
    wave->set_y_offset(30);
    wave->set_amplitude(12.5);
    wave->set_frequency(1.5);
    wave->set_opacity(0.5);
    wave->set_animation_delay(2.25);
    ParsedMarkup band(render(wave));
    // not(node()) also requires the div to be empty. The two colours in the expected style are set
    // by no setter here, so they are fixed by the component, while every other value is written
    // exactly as set, with its unit.
    EXPECT_EQ(band.texts("/html/body/div[@class='aurora-wave' and not(node())]/@style"),
              std::vector<std::string>{"--wave-y: 30%; --wave-amplitude: 12.5px; --wave-freq: 1.5; "
                                       "--wave-color1: #22c55e; --wave-color2: #7c3aed; --wave-opacity: 0.5; "
                                       "--wave-delay: 2.25s; animation-delay: var(--wave-delay);"});
}
