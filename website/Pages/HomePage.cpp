/*
 * Builds the home page: the fixed markup comes from home_page_markup, and prepare turns the
 * features table below into FeatureCardComponent objects, made by the injected factory and placed
 * in the markup's "features" outlet. The factory is bound in the constructor, before prepare can
 * run.
 */
#include "HomePage.hpp"

#include <vector>

#include <Wendrift/Inject.hpp>

#include "Components/FeatureCardComponent.hpp"
#include "HomePageMarkup.hpp"

namespace {

// One row of the card table: icon holds a colour name ("purple", "blue" or "green") passed to
// set_icon, icon_emoji the glyph shown.
struct Feature {
    const char* icon;
    const char* icon_emoji;
    const char* title;
    const char* description;
};

// Six rows, turned into cards in this order; adding a row adds a card.
constexpr Feature features[] = {
    {"purple", "⚡", "HTMX Integration",
     "Build dynamic UIs without writing JavaScript. HTMX handles the complexity, you handle the logic."},
    {"blue", "🔧", "Dependency Injection",
     "Keep a clean architecture: services, stores and components are injected where they are needed, without "
     "effort."},
    {"green", "🎨", "Reactive Templates",
     "Declarative templates with outlets and automatic updates. Your UI stays in sync with your data."},
    {"purple", "🔒", "Type-Safe",
     "C++ checks every type of the stack at compile time: fewer run-time errors, as the compiler finds faults first."},
    {"blue", "🚀", "High Performance",
     "The speed of native code on Harrowick, with the convenience of a web framework."},
    {"green", "📦", "Modular Design",
     "Use what you need, extend what you want. Clean separation of concerns at every level."},
};

} // namespace

HomePage::HomePage() : factory_(Wendrift::inject<Velt::ComponentFactory>()) {}

std::string HomePage::get_markup() { return std::string(home_page_markup()); }

Harrowick::Task<void> HomePage::prepare()
{
    // The list is rebuilt from the table on each call rather than reused from an earlier
    // rendering.
    auto cards = std::make_shared<std::vector<std::shared_ptr<Velt::Renderable>>>();
    for (const Feature& feature : features) {
        auto card = factory_->create<FeatureCardComponent>();
        card->set_icon(feature.icon);
        card->set_icon_emoji(feature.icon_emoji);
        card->set_title(feature.title);
        card->set_description(feature.description);
        cards->push_back(std::move(card));
    }
    // "features" matches the velt-id of the velt-outlet in home_page_markup; another name would
    // not put these cards into that outlet.
    set_outlet_children("features", cards);
    co_return;
}
