/*
 * Renders a component class's markup into an HTTP response. Each object keeps its own document,
 * made from the class's cached template the first time its code queries it. It also keeps the
 * renderables placed into named outlets and the other components whose velt-global elements it
 * carries. to_document copies that document, fills the outlets, strips hidden elements, unwraps
 * controls, turns framework attributes into htmx ones and appends the global elements, in that
 * order; to_result wraps the outcome with get_status().
 */
#include "Velt/Component.hpp"

#include <algorithm>

#include <Quorvale/Quorvale.hpp>
#include <Wendrift/Inject.hpp>

#include "Velt/Log.hpp"
#include "Velt/PathProvider.hpp"
#include "detail/ComponentTemplate.hpp"
#include "detail/Rendering.hpp"
#include "detail/TreeWalk.hpp"

namespace Velt {

using Harrowick::MarkupDocument;
using Harrowick::MarkupNode;
using Harrowick::Task;

// The provider turns action type names into URL paths during attribute rewriting.
Component::Component() : path_provider_(Wendrift::inject<PathProvider>()) {}

// Defaults: the status is OK, and prepare and handle_action finish at once without touching the
// document.
Harrowick::StatusCode Component::get_status() { return Harrowick::StatusCode::OK; }

Task<void> Component::prepare() { co_return; }

Task<void> Component::handle_action(std::string) { co_return; }

std::shared_ptr<MarkupDocument> Component::from_template()
{
    // The template is looked up by run-time class and parsed once per class; a Quorvale error
    // raised while getting or instantiating it goes to detail::fatal with its message.
    try {
        return detail::template_for(*this)->new_instance();
    } catch (const Quorvale::Error& error) {
        detail::fatal("Component:50: " + error.message());
    }
}

std::shared_ptr<MarkupDocument> Component::instance()
{
    // The lock makes concurrent first calls share one document; get, query and the other lookups
    // all reach this document, so edits made through them show in every later rendering.
    std::lock_guard guard(instance_lock_);
    if (!instance_)
        instance_ = from_template();
    return instance_;
}

std::shared_ptr<MarkupDocument> Component::output_copy()
{
    std::shared_ptr<MarkupDocument> own;
    {
        std::lock_guard guard(instance_lock_);
        // Only the pointer is read under the lock; the copy is made after releasing it.
        own = instance_;
    }
    // Until the component's code asks for its own document, that document would be a
    // copy of the template: copying the template itself saves making one only to copy it.
    return own ? own->copy() : from_template();
}

std::shared_ptr<MarkupNode> Component::get(std::string_view velt_id)
{
    return detail::find_by_velt_id(instance(), velt_id);
}

std::shared_ptr<Harrowick::MarkupNodeList> Component::query(std::string_view xpath)
{
    return instance()->select(xpath);
}

std::shared_ptr<MarkupNode> Component::query_one(std::string_view xpath) { return instance()->select_one(xpath); }

std::shared_ptr<Harrowick::MarkupNodeList> Component::get_elements_by_class_name(std::string_view class_name)
{
    return instance()->get_elements_by_class_name(class_name);
}

std::shared_ptr<Harrowick::MarkupNodeList> Component::get_elements_by_tag_name(std::string_view tag_name)
{
    return instance()->get_elements_by_tag_name(tag_name);
}

std::shared_ptr<MarkupNode> Component::get_element_by_global_id(std::string_view id)
{
    return instance()->get_element_by_id(id);
}

bool Component::check_renderables(const char* function, bool present)
{
    return detail::require(present, function, "renderables != NULL");
}

bool Component::check_renderable(const char* function, bool present)
{
    return detail::require(present, function, "renderable != NULL");
}

void Component::set_outlet_child(const std::string& outlet_id, std::shared_ptr<Renderable> renderable)
{
    // A null renderable is reported through require and leaves the outlet as it was.
    if (!check_renderable("Velt::Component::set_outlet_child", renderable != nullptr))
        return;
    children_[outlet_id] = {std::move(renderable)};
}

void Component::add_outlet_child(const std::string& outlet_id, std::shared_ptr<Renderable> renderable)
{
    if (!check_renderable("Velt::Component::add_outlet_child", renderable != nullptr))
        return;
    children_[outlet_id].push_back(std::move(renderable));
}

void Component::put_outlet_children(const std::string& outlet_id, Renderables renderables, bool replace)
{
    // operator[] creates the entry when missing, so even an empty list leaves an outlet that
    // renders nothing.
    auto& outlet = children_[outlet_id];
    if (replace)
        outlet = std::move(renderables);
    else
        outlet.insert(outlet.end(), std::make_move_iterator(renderables.begin()),
                      std::make_move_iterator(renderables.end()));
}

// An outlet without an entry is still removed from the output, so clearing empties it.
void Component::clear_outlet_children(const std::string& outlet_id) { children_.erase(outlet_id); }

void Component::add_globals_from(std::shared_ptr<Component> component)
{
    if (!detail::require(component != nullptr, "Velt::Component::add_globals_from", "component != NULL"))
        return;
    // Duplicates are found by pointer identity and dropped; first-added order is the order their
    // globals are appended.
    if (std::find(global_sources_.begin(), global_sources_.end(), component) == global_sources_.end())
        global_sources_.push_back(std::move(component));
}

Task<std::shared_ptr<MarkupDocument>> Component::to_document()
{
    // Keeps the component alive while the rendering waits.
    auto self = Quorvale::shared_from(this);
    // Prepare runs first so its edits are in the copy. Outlets are filled before the cleanup
    // steps, and the children's renderings arrive already rewritten by their own to_document, so
    // an action without a type name inside a child keeps the child's class. Global elements are
    // appended after rewriting and are not rewritten again by this component.
    co_await prepare();
    auto output = output_copy();
    co_await fill_outlets(output);
    detail::remove_hidden(output);
    detail::unwrap_controls(output);
    detail::rewrite_attributes(output, get_type().name(), *path_provider_);
    co_await append_global_sources(output);
    co_return output;
}

Task<void> Component::fill_outlets(std::shared_ptr<MarkupDocument> output)
{
    // Nodes stay valid while the output lives, even those an earlier outlet took out.
    for (xmlNode* outlet : detail::elements_named(output->get_native_doc(), "velt-outlet")) {
        // An outlet inside an outlet replaced before it went with it.
        if (!detail::in_tree(outlet))
            continue;
        Renderables renderables;
        // An outlet with no velt-id, or one no children were set for, gets no content and is only
        // removed.
        const auto name = detail::attribute_text(outlet, "velt-id");
        if (name)
            if (auto found = children_.find(*name); found != children_.end())
                renderables = found->second;
        for (auto& renderable : renderables) {
            // Each renderable is rendered in turn and inserted before the outlet, so they appear
            // in list order.
            auto rendering = co_await renderable->to_document();
            auto document = detail::rendered_document(std::move(rendering), [&] {
                return "The " + renderable->get_type().name() + " in outlet \"" + *name + "\"";
            });
            // A rendering that nobody else holds gives its elements up instead of a copy.
            detail::insert_body_before(*output, outlet, *document, document.use_count() == 1);
        }
        std::make_shared<MarkupNode>(output, outlet)->remove();
    }
}

Task<void> Component::append_global_sources(std::shared_ptr<MarkupDocument> output)
{
    if (global_sources_.empty())
        co_return;
    auto body = output->get_body();
    // Iterates a copy, so a source rendering that adds to this component's list cannot disturb the
    // loop; such additions take effect on the next rendering.
    for (auto sources = global_sources_; auto& source : sources) {
        auto rendering = co_await source->to_document();
        auto document = detail::rendered_document(std::move(rendering),
                                                  [&] { return "The global source " + source->get_type().name(); });
        // Without a body each source is still rendered, but nothing is appended.
        if (!detail::require(body != nullptr, "Velt::Component::to_document", "body != NULL"))
            continue;
        auto globals = std::make_shared<Harrowick::MarkupNodeList>(document);
        // velt-global elements from anywhere in the source document are appended at the end of
        // this body.
        for (xmlNode* element : detail::elements_with_attribute(document->get_native_doc(), "velt-global"))
            globals->add_node(element);
        body->append_nodes(globals);
    }
}

Task<std::shared_ptr<Harrowick::HttpResult>> Component::to_result()
{
    // Kept alive across the awaits for the same reason as in to_document.
    auto self = Quorvale::shared_from(this);
    auto document = co_await to_document();
    co_return document->to_result(get_status());
}

} // namespace Velt
