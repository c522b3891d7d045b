// What a page request costs the component framework, without the network: a new request
// scope, the page resolved in it, six child components made by the factory and rendered
// into its outlet, one action path, the layout template around it, and the HTML
// response serialised. Against it, one child component rendered alone.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <Harrowick/Harrowick.hpp>
#include <Velt/Velt.hpp>
#include <Wendrift/Wendrift.hpp>

namespace {

// Child component with no behaviour of its own beyond its markup; Site registers it as transient,
// and CardsPage makes six of them per request and retitles each through the element whose velt-id
// is "title".
class Card : public Velt::Component {
public:
    QUORVALE_TYPE("Card", Velt::Component)

    std::string get_markup() override
    {
        // Adjacent string literals join into one markup string at compile time, so returning it
        // builds a std::string from a constant.
        return "<div class='card'><h3 velt-id='title'>Card</h3><p class='text'>Server-rendered, with a"
               " <b>bold</b> word and a <a href='/features'>link</a>.</p><velt-control><span>tag</span>"
               "<span velt-hidden=''>draft</span></velt-control></div>";
    }
};

// Layout template registered in Site's constructor under the name "", with one
// velt-template-outlet inside main.
class Layout : public Velt::PageTemplate {
public:
    QUORVALE_TYPE("Layout", Velt::PageTemplate)

    std::string get_markup() override
    {
        return "<!DOCTYPE html><html><head><meta charset='UTF-8'><title>Site</title>"
               "<script velt-res='htmx.js'></script></head><body><header><nav><a href='/'>Home</a>"
               "<a href='/features'>Features</a><a href='/demo'>Demo</a></nav></header><main>"
               "<velt-template-outlet></velt-template-outlet></main><footer>Footer text</footer></body></html>";
    }
};

// Page component registered as scoped and as an Endpoint for /cards; prepare fills its "cards"
// outlet with Card instances.
class CardsPage : public Velt::PageComponent {
public:
    QUORVALE_TYPE("CardsPage", Velt::PageComponent)

    CardsPage() : factory_(Wendrift::inject<Velt::ComponentFactory>()) {}

    std::string get_markup() override
    {
        // The velt-action ":Refresh" button is the request's one action path, and the velt-outlet
        // named "cards" is the outlet that prepare fills.
        return "<html><head><title>Cards</title></head><body><h1>Cards</h1>"
               "<button velt-action=':Refresh' velt-target='cards'>Refresh</button>"
               "<section velt-id='cards'><velt-outlet velt-id='cards'></velt-outlet></section></body></html>";
    }
    Harrowick::Task<void> prepare() override
    {
        // The outlet is emptied before cards are added, so the count it ends with comes from this
        // call alone.
        clear_outlet_children("cards");
        for (int i = 0; i < 6; ++i) {
            auto card = factory_->create<Card>();
            // get("title") reaches the h3 with that velt-id, so the six cards differ only in their
            // title text: "Card 0" to "Card 5".
            card->get("title")->set_text_content("Card " + std::to_string(i));
            add_outlet_child("cards", card);
        }
        co_return;
    }

private:
    std::shared_ptr<Velt::ComponentFactory> factory_;
};

// Container and one GET /cards request, built once per benchmark function and shared by all its
// iterations.
struct Site {
    Site()
    {
        container->register_singleton<Velt::PathProvider>();
        container->register_scoped<Velt::ComponentFactory>();
        container->register_transient<Card>();
        // The members are initialised before this body runs, so route already holds the /cards
        // route here and route_context carries that same object.
        container->register_scoped<CardsPage>()->as<Harrowick::Endpoint>()->with_metadata<Harrowick::EndpointRoute>(
            route);
        container->configure_with<Velt::VeltConfigurator>()->add_template<Layout>("");
    }

    std::shared_ptr<Wendrift::Container> container = Wendrift::Container::create();
    std::shared_ptr<Harrowick::EndpointRoute> route = std::make_shared<Harrowick::EndpointRoute>("/cards");
    std::shared_ptr<Harrowick::RouteContext> route_context =
        std::make_shared<Harrowick::RouteContext>(route, std::vector<std::string>{"cards"});
    // A GET /cards request with a fresh ServerInput as its body and std::nullopt for the last
    // argument.
    std::shared_ptr<Harrowick::HttpContext> http_context = std::make_shared<Harrowick::HttpContext>(
        Harrowick::HttpRequest::create("/cards", "GET", "HTTP/1.1", Harrowick::new_header_catalogue(),
                                       std::make_shared<Harrowick::ServerInput>(), Harrowick::new_text_catalogue(),
                                       Harrowick::new_text_catalogue(), std::nullopt));
};

// Nothing in these renderings waits, so each task has finished when it returns.
void PageWithTemplateAndSixChildren(benchmark::State& state)
{
    Site site;
    size_t bytes = 0;
    for (auto _ : state) {
        // A new scope per iteration, so the scoped factory and page are made again and their
        // construction is inside the timed work.
        auto scope = site.container->create_scope();
        auto page = scope->resolve<CardsPage>();
        auto task = page->handle_request(site.http_context, site.route_context);
        auto result = task.result();
        // Every iteration renders the same page, so the length kept from the last one stands for
        // all of them.
        bytes = *result->get_content_length();
        benchmark::DoNotOptimize(result);
    }
    // A custom counter shows the rendered response size next to the time.
    state.counters["response_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PageWithTemplateAndSixChildren)->Unit(benchmark::kMicrosecond);

void OneComponentAlone(benchmark::State& state)
{
    Site site;
    // The scope and the card are made before the loop, so the loop times to_document alone.
    auto scope = site.container->create_scope();
    auto card = scope->resolve<Card>();
    for (auto _ : state) {
        auto task = card->to_document();
        benchmark::DoNotOptimize(task.result());
    }
}
BENCHMARK(OneComponentAlone)->Unit(benchmark::kMicrosecond);

} // namespace
