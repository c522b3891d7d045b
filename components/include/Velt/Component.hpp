#pragma once
// A piece of server-rendered HTML with behaviour. The class gives a template markup; each
// object owns a document made from it, which its code fills and edits through the
// queries below; rendering turns a copy of that document into plain HTML in which the
// framework's markup vocabulary is replaced by ordinary markup and htmx attributes:
//
//   <velt-outlet velt-id="name">    replaced by the body elements of the renderables
//                                    placed in the outlet `name`
//   <velt-control>                   replaced by its element children
//   <velt-template-outlet>           left for page rendering to fill
//   velt-id="name"                   names an element for get(), outlets and targets; removed
//   velt-action="Type:action"        hx-get with the action's path (an empty type names the
//                                    rendering component); removed
//   velt-target="name"               hx-target "#" and the id of the element named `name`,
//                                    which gets an id "_velt-<uuid>" when it has none; removed
//   velt-global="key"                hx-swap-oob selecting the elements of the same key; kept
//   velt-hidden                      the element and its subtree are removed
//   <script velt-res="htmx.js">      src set to the static resource's path; velt-res removed
//
// Components are created through the container: construction injects the path
// provider. An object is used by one request at a time; only the making of its own
// document is locked.

#include <concepts>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <Harrowick/Core/HttpResult.hpp>
#include <Harrowick/Core/StatusCode.hpp>
#include <Harrowick/Core/Task.hpp>
#include <Harrowick/Markup/MarkupDocument.hpp>
#include <Harrowick/Markup/MarkupNode.hpp>
#include <Harrowick/Markup/MarkupNodeList.hpp>
#include <Quorvale/Enumerable.hpp>

#include "Forward.hpp"
#include "Renderable.hpp"

namespace Velt {

// A sequence (any Enumerable) of pointers to renderables of some class.
template <class S>
concept RenderableSequence = requires(S& sequence) {
    { *sequence.begin() } -> std::convertible_to<std::shared_ptr<Renderable>>;
};

class Component : public Renderable {
public:
    QUORVALE_TYPE("VeltComponent", Renderable)

    // The status of the results rendered from this component; 200 unless overridden.
    virtual Harrowick::StatusCode get_status();
    // Runs before every rendering: the place to fill the document and the outlets.
    // Does nothing unless overridden.
    virtual Harrowick::Task<void> prepare();
    // Runs the action that the action endpoint received for this component. Does nothing
    // unless overridden.
    virtual Harrowick::Task<void> handle_action(std::string action);
    // The class's template markup. Asked once per class, the first time one of its
    // objects needs its document, under the framework's template lock: it must not use
    // other components.
    virtual std::string get_markup() = 0;

    // Queries on the component's own document, which each makes on first use. The nodes
    // they give belong to that document: editing them changes every later rendering.
    //
    // The first element whose velt-id equals `velt_id` (compared as text), or null.
    std::shared_ptr<Harrowick::MarkupNode> get(std::string_view velt_id);
    std::shared_ptr<Harrowick::MarkupNodeList> query(std::string_view xpath);
    std::shared_ptr<Harrowick::MarkupNode> query_one(std::string_view xpath);
    std::shared_ptr<Harrowick::MarkupNodeList> get_elements_by_class_name(std::string_view class_name);
    std::shared_ptr<Harrowick::MarkupNodeList> get_elements_by_tag_name(std::string_view tag_name);
    // The first element whose id attribute equals `id`, or null.
    std::shared_ptr<Harrowick::MarkupNode> get_element_by_global_id(std::string_view id);

    // Outlets: each name holds renderables in insertion order; rendering does not
    // consume them. A null renderable logs a critical and is left out.
    void set_outlet_child(const std::string& outlet_id, std::shared_ptr<Renderable> renderable);
    // The outlet holds the sequence's items, read once now, in order.
    template <RenderableSequence S>
    void set_outlet_children(const std::string& outlet_id, const std::shared_ptr<S>& renderables)
    {
        put_outlet_children(outlet_id, read_renderables("Velt::Component::set_outlet_children", renderables), true);
    }
    void add_outlet_child(const std::string& outlet_id, std::shared_ptr<Renderable> renderable);
    template <RenderableSequence S>
    void add_outlet_children(const std::string& outlet_id, const std::shared_ptr<S>& renderables)
    {
        put_outlet_children(outlet_id, read_renderables("Velt::Component::add_outlet_children", renderables), false);
    }
    void clear_outlet_children(const std::string& outlet_id);

    // Appends the velt-global elements of `component`'s rendering to the end of this
    // one's body at every rendering; adding a component again keeps it once.
    void add_globals_from(std::shared_ptr<Component> component);

    // Renders a copy of the own document, in this order: prepare(), outlets, hidden
    // elements, controls, actions, targets, globals, script resources, removal of
    // velt-id, global sources. Throws the first failure of a step (the path provider's
    // NOT_REGISTERED for an action naming no registered component); nothing partial is
    // given. The own document is never changed by rendering.
    Harrowick::Task<std::shared_ptr<Harrowick::MarkupDocument>> to_document() override;
    // The rendering as an HTML response with get_status().
    Harrowick::Task<std::shared_ptr<Harrowick::HttpResult>> to_result();

protected:
    // Injects the path provider: call only while the container creates the object.
    Component();

private:
    using Renderables = std::vector<std::shared_ptr<Renderable>>;

    template <class S> static Renderables read_renderables(const char* function, const std::shared_ptr<S>& renderables)
    {
        Renderables items;
        if (!check_renderables(function, renderables != nullptr))
            return items;
        for (const auto& renderable : *renderables)
            if (check_renderable(function, renderable != nullptr))
                items.push_back(renderable);
        return items;
    }
    static bool check_renderables(const char* function, bool present);
    static bool check_renderable(const char* function, bool present);
    void put_outlet_children(const std::string& outlet_id, Renderables renderables, bool replace);

    // A new copy of the class's template; a copy that fails ends the process.
    std::shared_ptr<Harrowick::MarkupDocument> from_template();
    // The own document, made from the class's template on first use.
    std::shared_ptr<Harrowick::MarkupDocument> instance();
    // The copy that a rendering edits: of the own document, or of the template while the
    // own document has not been made.
    std::shared_ptr<Harrowick::MarkupDocument> output_copy();
    // Replaces every velt-outlet of `output` by its renderables' body elements.
    Harrowick::Task<void> fill_outlets(std::shared_ptr<Harrowick::MarkupDocument> output);
    Harrowick::Task<void> append_global_sources(std::shared_ptr<Harrowick::MarkupDocument> output);

    std::shared_ptr<PathProvider> path_provider_;
    std::unordered_map<std::string, Renderables> children_;
    // Insertion order, each component once.
    std::vector<std::shared_ptr<Component>> global_sources_;
    std::recursive_mutex instance_lock_;
    std::shared_ptr<Harrowick::MarkupDocument> instance_;
};

} // namespace Velt
