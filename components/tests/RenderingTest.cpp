/*
 * Tests how a component's markup becomes HTML. velt-* attributes and elements are rewritten into
 * htmx attributes, outlets are filled from child renderables, globals are appended out of band,
 * and action names become paths from the fixture's path provider. Components come from the
 * fixture's make, get children through outlet and global calls, and go to render or render_body.
 * Outputs are compared through without_uuids wherever generated ids or path identifiers appear.
 * The helper classes count prepare calls and markup reads, return a kept or hand-built document,
 * throw from prepare, or report a status, so that repeat renderings, races and failures can be
 * seen.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "Support.hpp"

using namespace Velt;
using namespace VeltTests;
using Wendrift::ContainerError;

namespace {

using Item = Fixed<"Item", "<p class='item'>item</p>">;
using Widget = Fixed<"VeltTestsWidget", "<em>widget</em>">;

// The whole vocabulary at once.
using Panel = Fixed<"Panel", R"(<div class="panel">
  <velt-outlet velt-id="items"></velt-outlet>
  <p velt-hidden="">secret</p>
  <velt-control>loose<button velt-action=":Save" velt-target="status">Save</button></velt-control>
  <span velt-id="status">idle</span>
  <b velt-id="known" id="known">k</b>
  <a velt-action="Velt.Tests.Widget:Open" velt-target="known">open</a>
  <aside velt-global="notice">n</aside>
  <script velt-res="htmx.js"></script>
  <velt-template-outlet></velt-template-outlet>
  <i hx-trigger="every 1s">t</i>
</div>)">;

// Counts its renderings.
class Counted : public Component {
public:
    QUORVALE_TYPE("Counted", Component)

    std::string get_markup() override { return "<u velt-global='g'>counted</u>"; }
    Harrowick::Task<void> prepare() override
    {
        // Incremented on each prepare, so a test can tell whether, and how often, this object was
        // rendered.
        ++renderings;
        co_return;
    }

    int renderings = 0;
};

// Asked for its markup once per class, whatever the number of objects.
class CountedMarkup : public Component {
public:
    QUORVALE_TYPE("CountedMarkup", Component)

    std::string get_markup() override
    {
        ++markup_calls;
        return "<p velt-id='p'>text</p>";
    }

    // Shared by every CountedMarkup object. It is atomic because four threads read markup at once
    // in MarkupIsReadOncePerClass.
    static inline std::atomic<int> markup_calls{0};
};

class Failing : public Component {
public:
    QUORVALE_TYPE("Failing", Component)

    std::string get_markup() override { return "<p>never shown</p>"; }
    Harrowick::Task<void> prepare() override
    {
        // The tests check that this exact code and message reach the caller of render unchanged.
        throw ContainerError(ContainerError::Code::CYCLE_DETECTED, "prepare failed");
        co_return;
    }
};

// A body of text and elements side by side, as no parser would leave it.
class LooseText : public Renderable {
public:
    Harrowick::Task<std::shared_ptr<Harrowick::MarkupDocument>> to_document() override
    {
        auto document = std::make_shared<Harrowick::MarkupDocument>();
        auto body = document->get_body();
        // Text nodes sit between the elements. An outlet keeps only the elements, so this renders
        // as <b>1</b><i>2</i>.
        body->append_text("loose");
        body->append_child_with_text("b", "1");
        body->append_text("text");
        body->append_child_with_text("i", "2");
        co_return document;
    }
};

// Gives the same document at every rendering, as a renderable that keeps it would.
class Keeper : public Renderable {
public:
    // Returns the same document object on every call, so placing one Keeper twice gives one
    // document twice.
    Harrowick::Task<std::shared_ptr<Harrowick::MarkupDocument>> to_document() override { co_return document; }

    std::shared_ptr<Harrowick::MarkupDocument> document =
        Harrowick::MarkupDocument::new_from_string("<b>kept</b><i>too</i>");
};

class NotFound : public Component {
public:
    QUORVALE_TYPE("NotFound", Component)

    std::string get_markup() override { return "<h1>missing</h1>"; }
    // to_result puts this status on the response in place of the usual one.
    Harrowick::StatusCode get_status() override { return Harrowick::StatusCode::NOT_FOUND; }
};

std::string id_in(const std::string& path)
{
    // Takes the 36 characters right after the prefix, the length of a UUID in its usual text form.
    return path.substr(std::string("/_velt/com/").size(), 36);
}

} // namespace

class Rendering : public ComponentTest {};

TEST_F(Rendering, RewritesEveryPartOfTheVocabulary)
{
    // Made so that VeltTestsWidget resolves when the panel's action names "Velt.Tests.Widget".
    make<Widget>();
    auto panel = make<Panel>();
    panel->add_outlet_child("items", make<Item>());
    panel->add_outlet_child("items", make<Item>());

    const std::string html = render_body(panel);
    const auto panel_path = paths()->get_action_path("Panel", "Save");
    const auto widget_path = paths()->get_action_path("VeltTestsWidget", "Open");
    // Outlet children replace the outlet, and the velt-hidden paragraph is dropped. The control is
    // unwrapped and its loose text dropped. A velt-id without an id gets "_velt-" plus a UUID,
    // while one with an id keeps it. velt-action and velt-target become hx-get and hx-target, and
    // velt-global gains hx-swap-oob. The script's velt-res becomes src, and the template outlet
    // and plain hx-* attributes pass through.
    EXPECT_EQ(without_uuids(html),
              "<div class=\"panel\">"
              "<p class=\"item\">item</p><p class=\"item\">item</p>"
              "<button hx-get=\"/_velt/com/<uuid>/Save\" hx-target=\"#_velt-<uuid>\">Save</button>"
              "<span id=\"_velt-<uuid>\">idle</span>"
              "<b id=\"known\">k</b>"
              "<a hx-get=\"/_velt/com/<uuid>/Open\" hx-target=\"#known\">open</a>"
              "<aside velt-global=\"notice\" hx-swap-oob='[velt-global=\"notice\"]'>n</aside>"
              "<script src=\"/_velt/res/htmx.js\"></script>"
              "<velt-template-outlet></velt-template-outlet>"
              "<i hx-trigger=\"every 1s\">t</i>"
              "</div>");
    EXPECT_NE(html.find(panel_path), std::string::npos);
    EXPECT_NE(html.find(widget_path), std::string::npos);
    // Different classes draw different identifiers.
    EXPECT_NE(id_in(panel_path), id_in(widget_path));

    // The generated target id is the one hx-target names.
    auto output = render(panel);
    // The span's id is generated, so it is read back from the output and compared with the
    // button's target rather than written out.
    auto status = output->select_one("//span");
    ASSERT_TRUE(status->get_id());
    EXPECT_EQ(output->select_one("//button")->get_attribute("hx-target"), "#" + *status->get_id());
}

TEST_F(Rendering, OwnDocumentKeepsTheVocabularyAndOutletsStay)
{
    make<Widget>();
    auto panel = make<Panel>();
    panel->set_outlet_child("items", make<Item>());
    const auto first = render_body(panel);
    const auto second = render_body(panel);

    // Rendering consumes nothing; generated ids are drawn anew each time.
    EXPECT_EQ(without_uuids(first), without_uuids(second));
    // The raw outputs differ only because the span's generated id is drawn again at each
    // rendering.
    EXPECT_NE(first, second);
    ASSERT_TRUE(panel->get("status"));
    // The component's own document keeps its velt-* markup: the span still has no id, and the
    // hidden paragraph, the control and the outlet remain.
    EXPECT_FALSE(panel->get("status")->get_id());
    EXPECT_TRUE(panel->query_one("//p[@velt-hidden]"));
    EXPECT_TRUE(panel->query_one("//velt-control"));
    EXPECT_EQ(panel->get_elements_by_tag_name("velt-outlet")->count(), 1u);

    // Edits of the own document show in every later rendering.
    panel->get("status")->set_text_content("busy");
    // The own document is what each rendering starts from, so changing it changes the output.
    EXPECT_NE(render_body(panel).find(">busy</span>"), std::string::npos);
}

TEST_F(Rendering, OutletsHoldRenderablesInOrder)
{
    using Host = Fixed<"Host", "<main><velt-outlet velt-id='a'></velt-outlet><hr><velt-outlet velt-id='b'></velt-outlet>"
                               "<velt-outlet velt-id='unknown'></velt-outlet><velt-outlet></velt-outlet></main>">;
    auto host = make<Host>();
    // Text lying directly in a renderable's body is not taken; its elements are, in order.
    host->add_outlet_child("a", std::make_shared<LooseText>());
    host->add_outlet_child("a", make<Item>());
    host->add_outlet_child("b", std::make_shared<Snippet>("<s>b</s>"));
    // Children appear in the order they were added. The "unknown" outlet, which has no children,
    // and the outlet without velt-id both render as nothing.
    EXPECT_EQ(render_body(host), "<main><b>1</b><i>2</i><p class=\"item\">item</p><hr><s>b</s></main>");

    // set_outlet_child replaces everything in "a", and clear_outlet_children empties "b".
    host->set_outlet_child("a", std::make_shared<Snippet>("<b>only</b>"));
    host->clear_outlet_children("b");
    EXPECT_EQ(render_body(host), "<main><b>only</b><hr></main>");

    std::vector<std::shared_ptr<Snippet>> snippets{std::make_shared<Snippet>("<i>x</i>"),
                                                   std::make_shared<Snippet>("<i>y</i>")};
    host->set_outlet_children("b", Quorvale::wrap_array(snippets));
    // set followed by add with the same array leaves "b" holding x, y, x, y, so the same Snippet
    // objects render twice.
    host->add_outlet_children("b", Quorvale::wrap_array(snippets));
    EXPECT_EQ(render_body(host), "<main><b>only</b><hr><i>x</i><i>y</i><i>x</i><i>y</i></main>");

    QuorvaleTests::LogCapture log(Velt::log_domain);
    // A null child is refused with one logged assertion.
    host->add_outlet_child("a", nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Velt::Component::add_outlet_child: assertion 'renderable != NULL' failed"}));
}

TEST_F(Rendering, ADocumentThatARenderableKeepsStaysWhole)
{
    using Host = Fixed<"KeeperHost", "<main><velt-outlet velt-id='a'></velt-outlet></main>">;
    auto host = make<Host>();
    auto keeper = std::make_shared<Keeper>();
    host->add_outlet_child("a", keeper);
    host->add_outlet_child("a", keeper);
    for (int rendering = 0; rendering < 2; ++rendering)
        EXPECT_EQ(render_body(host), "<main><b>kept</b><i>too</i><b>kept</b><i>too</i></main>");
    // The kept document still holds its body afterwards, so placing it in an outlet does not use
    // it up.
    EXPECT_EQ(body_of(keeper->document), "<b>kept</b><i>too</i>");
}

TEST_F(Rendering, NestedElementsGoWithTheOuterOne)
{
    // A hidden element inside a control inside an outlet: the outlet takes them all.
    using NestedHost = Fixed<"NestedHost", "<main><velt-outlet velt-id='x'><velt-control><p velt-hidden>h</p><p>c</p>"
                                     "</velt-control><velt-outlet velt-id='inner'></velt-outlet></velt-outlet>"
                                     "<velt-control>t<velt-control><i>a</i></velt-control><b>b</b></velt-control>"
                                     "</main>">;
    // A hidden element inside a control of a component placed in the outlet.
    using Child = Fixed<"NestedChild", "<velt-control><p velt-hidden>h</p>text<p>kept</p></velt-control>">;
    auto host = make<NestedHost>();
    auto inner = make<Counted>();
    host->add_outlet_child("x", make<Child>());
    host->add_outlet_child("inner", inner);

    // Nested controls unwrap completely; the outlet nested in a replaced one renders nothing.
    EXPECT_EQ(render_body(host), "<main><p>kept</p><i>a</i><b>b</b></main>");
    // Because outlet "inner" is dropped, Counted is never prepared.
    EXPECT_EQ(inner->renderings, 0);
}

TEST_F(Rendering, ActionsBecomeActionPaths)
{
    make<Widget>();
    const auto widget = paths()->get_action_path("VeltTestsWidget", "x");
    using Actions = Fixed<"Actions", "<button velt-id='b'>go</button>">;
    make<Actions>();
    const auto own = paths()->get_action_path("Actions", "x");
    // Both paths end in the one-character action "x". Cutting it leaves the prefix to which each
    // case appends its expected action.
    const auto widget_prefix = widget.substr(0, widget.size() - 1);
    const auto own_prefix = own.substr(0, own.size() - 1);

    struct Case {
        const char* value;
        std::string hx_get;
    };
    // An empty type names the component itself, and "Velt.Tests.Widget" reaches the same class as
    // VeltTestsWidget. Everything after the first colon is the action, percent-encoded, so "a:b"
    // gives "a%3Ab". ":" alone gives the bare prefix.
    const std::vector<Case> cases{
        {":Save", own_prefix + "Save"},
        {"VeltTestsWidget:Poll", widget_prefix + "Poll"},
        {"Velt.Tests.Widget:Poll", widget_prefix + "Poll"},
        {"VeltTestsWidget:a:b", widget_prefix + "a%3Ab"},
        {":two words/x?", own_prefix + "two%20words%2Fx%3F"},
        {":", own_prefix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto component = make<Actions>();
        component->get("b")->set_attribute("velt-action", c.value);
        auto button = render(component)->select_one("//button");
        EXPECT_EQ(button->get_attribute("hx-get"), c.hx_get);
        // The velt-action attribute never survives into the output.
        EXPECT_FALSE(button->get_attribute("velt-action"));
    }
}

TEST_F(Rendering, ActionWithoutColonNamesNoAction)
{
    using Loose = Fixed<"Loose", "<a velt-action='VeltTestsWidget'>a</a><a velt-action=''>b</a><a>c</a>">;
    make<Widget>();
    auto component = make<Loose>();
    QuorvaleTests::LogCapture log(Velt::log_domain);
    EXPECT_EQ(render_body(component), "<a>a</a><a>b</a><a>c</a>");
    // A value with no colon and an empty value each drop the attribute and log one assertion. The
    // third link has no velt-action and passes unchanged, which makes two lines in all.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>(2, "Velt::Component::to_document: assertion 'action_name != NULL' failed")));
}

TEST_F(Rendering, ActionOfAnUnregisteredComponentFailsTheRendering)
{
    using Ghostly = Fixed<"Ghostly", "<a velt-action='Ghost:Go'>a</a>">;
    // A registered class that is not a component does not count either.
    class Ghost : public Quorvale::Object {
    public:
        QUORVALE_TYPE("Ghost", Quorvale::Object)
    };
    // Ghost is registered, but it is not a Component, so the name lookup still fails and the whole
    // rendering throws.
    container->register_transient<Ghost>();
    auto component = make<Ghostly>();
    expect_error<ContainerError>([&] { render(component); }, ContainerError::Code::NOT_REGISTERED,
                                 "Could not find registered component with name Ghost");
}

TEST_F(Rendering, EmptyActionTypeInsideAnOutletNamesTheInnerComponent)
{
    using Outer = Fixed<"Outer", "<div><velt-outlet velt-id='in'></velt-outlet><a velt-action=':Go'>o</a></div>">;
    using Inner = Fixed<"Inner", "<a velt-action=':Go' velt-id='t'>i</a><b velt-target='t'>x</b>">;
    auto outer = make<Outer>();
    outer->set_outlet_child("in", make<Inner>());
    auto output = render(outer);
    auto links = output->select("//a")->to_array();
    ASSERT_EQ(links.size(), 2u);
    // ":Go" in Inner's markup names Inner even though it ends up in Outer's output. Links come out
    // in document order, inner first.
    EXPECT_EQ(links[0]->get_attribute("hx-get"), paths()->get_action_path("Inner", "Go"));
    EXPECT_EQ(links[1]->get_attribute("hx-get"), paths()->get_action_path("Outer", "Go"));
}

TEST_F(Rendering, TargetsNameTheirElementById)
{
    using Targets = Fixed<"Targets", "<div>"
                                     "<p velt-id='plain'>1</p><p velt-id='kept' id='mine'>2</p>"
                                     "<p velt-id=\"it's\">3</p><p velt-id='odd' id='a.b:c'>4</p>"
                                     "<velt-outlet velt-id='child'></velt-outlet>"
                                     "<i velt-target='plain'>a</i><i velt-target='kept'>b</i>"
                                     "<i velt-target=\"it's\">c</i><i velt-target='odd'>d</i>"
                                     "<i velt-target='in-child'>e</i><i velt-target='nothing'>f</i>"
                                     "</div>">;
    using Child = Fixed<"TargetChild", "<p velt-id='in-child'>child</p>">;
    auto component = make<Targets>();
    component->set_outlet_child("child", make<Child>());

    QuorvaleTests::LogCapture log(Velt::log_domain);
    auto output = render(component);
    auto paragraphs = output->select("//p")->to_array();
    auto marks = output->select("//i")->to_array();
    ASSERT_EQ(paragraphs.size(), 5u);
    ASSERT_EQ(marks.size(), 6u);
    EXPECT_EQ(without_uuids(paragraphs[0]->get_id().value_or("")), "_velt-<uuid>");
    // The generated id is the 6-character "_velt-" plus a 36-character UUID, 42 characters in all.
    EXPECT_EQ(paragraphs[0]->get_id()->size(), 6u + 36u);
    EXPECT_EQ(marks[0]->get_attribute("hx-target"), "#" + *paragraphs[0]->get_id());
    EXPECT_EQ(marks[1]->get_attribute("hx-target"), "#mine");
    // The name is compared as text, apostrophe included.
    EXPECT_EQ(marks[2]->get_attribute("hx-target"), "#" + *paragraphs[2]->get_id());
    // An id that is not a plain identifier is escaped for the selector.
    EXPECT_EQ(marks[3]->get_attribute("hx-target"), "#a\\.b\\:c");
    // Elements of a component in an outlet lost their velt-id when it rendered.
    EXPECT_FALSE(paragraphs[4]->get_id());
    // "in-child" lives only in the outlet child's output and "nothing" matches no element, so each
    // gives "#" and logs one assertion.
    EXPECT_EQ(marks[4]->get_attribute("hx-target"), "#");
    EXPECT_EQ(marks[5]->get_attribute("hx-target"), "#");
    // No velt-target or velt-id attribute is left anywhere in the output.
    EXPECT_EQ(output->select("//*[@velt-target or @velt-id]")->count(), 0u);
    // One assertion line for each of the two targets that could not be resolved.
    EXPECT_EQ(log.lines, (std::vector<std::string>(2, "Velt::Component::to_document: assertion 'target != NULL' failed")));
}

TEST_F(Rendering, GlobalsSwapOutOfBandAndGlobalSourcesComeLast)
{
    using Globals = Fixed<"Globals", "<div><aside velt-global='a\"b\\c'>1</aside><p>own</p></div>">;
    auto component = make<Globals>();
    auto source = make<Counted>();
    component->add_globals_from(source);
    component->add_globals_from(source);

    auto output = render(component);
    // Inside the selector the quote and the backslash of the global's name each gain a backslash.
    EXPECT_EQ(output->select_one("//aside")->get_attribute("hx-swap-oob"), "[velt-global=\"a\\\"b\\\\c\"]");
    EXPECT_EQ(output->select_one("//aside")->get_attribute("velt-global"), "a\"b\\c");
    // The source's global comes after the component's own content. It appears once even though the
    // source was added twice.
    EXPECT_EQ(body_of(output), "<div><aside velt-global='a\"b\\c' hx-swap-oob='[velt-global=\"a\\\"b\\\\c\"]'>1"
                               "</aside><p>own</p></div>"
                               "<u velt-global=\"g\" hx-swap-oob='[velt-global=\"g\"]'>counted</u>");
    // The source added twice is prepared only once.
    EXPECT_EQ(source->renderings, 1);
}

TEST_F(Rendering, ScriptResourcesGetTheirPath)
{
    using Scripts = Fixed<"Scripts", "<div><script velt-res='htmx.js'></script><script velt-res='htmx'></script>"
                                     "<img velt-res='htmx.js'></div>">;
    // On a script, "htmx.js" becomes a src under /_velt/res/, while "htmx" loses the attribute and
    // gets no src. On img, velt-res is left as it is.
    EXPECT_EQ(render_body(make<Scripts>()),
              "<div><script src=\"/_velt/res/htmx.js\"></script><script></script><img velt-res=\"htmx.js\"></div>");
}

TEST_F(Rendering, MarkupIsReadOncePerClass)
{
    std::vector<std::thread> threads;
    std::vector<std::shared_ptr<CountedMarkup>> components;
    for (int i = 0; i < 4; ++i)
        components.push_back(make<CountedMarkup>());
    for (auto& component : components)
        threads.emplace_back([component] { EXPECT_TRUE(component->get("p")); });
    for (auto& thread : threads)
        thread.join();
    // Read once in total, so the markup of a class is fetched a single time and shared by its
    // objects.
    EXPECT_EQ(CountedMarkup::markup_calls, 1);
    // The object's document still renders its rewritten markup after the race.
    EXPECT_EQ(render_body(components[0]), "<p>text</p>");
}

TEST_F(Rendering, ResultsCarryTheStatusAndFailuresPassOn)
{
    auto result = HarrowickTests::await_result(make<NotFound>()->to_result());
    EXPECT_EQ(result->get_status(), Harrowick::StatusCode::NOT_FOUND);
    // to_result carries NotFound's status and sets an HTML content type with UTF-8 charset.
    EXPECT_EQ(result->get_headers()->get("Content-Type"), "text/html; charset=utf-8");

    auto failing = make<Failing>();
    expect_error<ContainerError>([&] { render(failing); }, ContainerError::Code::CYCLE_DETECTED, "prepare failed");
    // A failing global source fails the rendering that asked for it.
    auto host = make<Item>();
    host->add_globals_from(failing);
    // A global source that throws from prepare fails the rendering of the component that holds it,
    // with the same code and message.
    expect_error<ContainerError>([&] { render(host); }, ContainerError::Code::CYCLE_DETECTED, "prepare failed");
}
