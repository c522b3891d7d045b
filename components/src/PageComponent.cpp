/*
 * Renders a page inside its page templates. The templates whose route prefix matches the request
 * are resolved fresh, ordered outermost first by prefix rank, and rendered before the page itself.
 * Each later rendering is nested into the velt-template-outlet elements of the document built so
 * far, and its head elements join that document's head.
 */
#include "Velt/PageComponent.hpp"

#include <algorithm>
#include <vector>

#include <Harrowick/Core/HttpContext.hpp>
#include <Quorvale/Quorvale.hpp>
#include <Wendrift/Inject.hpp>

#include "Velt/Log.hpp"
#include "Velt/PageTemplate.hpp"
#include "Velt/TemplateRoutePrefix.hpp"
#include "detail/Rendering.hpp"
#include "detail/Scopes.hpp"
#include "detail/TreeWalk.hpp"

namespace Velt {

using Harrowick::MarkupDocument;
using Harrowick::MarkupNode;
using Harrowick::Task;

namespace {

// One registration matched through one of its prefixes; a registration with two matching prefixes
// is a candidate twice.
struct Candidate {
    std::shared_ptr<Wendrift::Registration> registration;
    uint32_t rank;
};

// Puts `document`'s body into every template outlet of `accumulated`, and its head
// elements after `accumulated`'s head when at least one outlet took it. The last outlet
// takes the elements themselves when nobody else holds `document`.
void nest(const std::shared_ptr<MarkupDocument>& accumulated, std::shared_ptr<MarkupDocument> document)
{
    auto outlets = detail::elements_named(accumulated->get_native_doc(), "velt-template-outlet");
    // A document with no template outlet to receive it is dropped, head and all.
    if (outlets.empty())
        return;
    // Moving is allowed only when the caller handed over the sole reference.
    const bool take = document.use_count() == 1;
    for (xmlNode* outlet : outlets) {
        // Only the last outlet can take the elements, since moved elements cannot be inserted a
        // second time; earlier outlets get copies.
        detail::insert_body_before(*accumulated, outlet, *document, take && outlet == outlets.back());
        std::make_shared<MarkupNode>(accumulated, outlet)->remove();
    }
    if (!detail::child_of_root(document->get_native_doc(), "head"))
        return;
    xmlNode* head = detail::child_of_root(accumulated->get_native_doc(), "head");
    // If the accumulated document has no head, require reports it and the head elements are
    // dropped.
    if (detail::require(head != nullptr, "Velt::PageComponent::handle_request", "accumulated_head != NULL"))
        detail::append_head_elements(*accumulated, head, *document, take);
}

// New objects of the page templates whose prefix matches the route, outermost first.
std::vector<std::shared_ptr<Renderable>> matching_templates(Wendrift::Scope& scope,
                                                            const std::shared_ptr<Harrowick::RouteContext>& route_context)
{
    std::vector<Candidate> candidates;
    for (auto& registration : scope.get_registrations(Quorvale::type_of<PageTemplate>())->to_array())
        for (auto& prefix : registration->get_metadata<TemplateRoutePrefix>()->to_array())
            if (prefix && prefix->matches_route(route_context))
                candidates.push_back({registration, prefix->get_rank()});
    // The stable sort keeps registration order among equal ranks: prefixes "", "admin" and
    // "admin/users" rank 0, 1 and 2 and wrap from outermost to innermost in that order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });

    std::vector<std::shared_ptr<Renderable>> templates;
    for (auto& candidate : candidates)
        templates.push_back(scope.resolve_registration<PageTemplate>(candidate.registration));
    return templates;
}

} // namespace

PageComponent::PageComponent() : scope_(Wendrift::inject<Wendrift::Scope>()) {}

Task<std::shared_ptr<Harrowick::HttpResult>>
PageComponent::handle_request(std::shared_ptr<Harrowick::HttpContext> http_context,
                              std::shared_ptr<Harrowick::RouteContext> route_context)
{
    constexpr const char* function = "Velt::PageComponent::handle_request";
    if (!detail::require(http_context != nullptr, function, "http_context != NULL")
        || !detail::require(route_context != nullptr, function, "route_context != NULL"))
        co_return nullptr;
    auto self = Quorvale::shared_from(this);
    auto renderables = matching_templates(*detail::scope_of(scope_, "Velt.PageComponent"), route_context);
    // The page is rendered last and so ends up innermost.
    renderables.push_back(self);

    std::shared_ptr<MarkupDocument> accumulated;
    for (auto& renderable : renderables) {
        auto rendering = co_await renderable->to_document();
        auto document =
            detail::rendered_document(std::move(rendering), [&] { return "The " + renderable->get_type().name(); });
        if (!accumulated)
            accumulated = std::move(document);
        else
            nest(accumulated, std::move(document));
    }
    // The response carries this page's status, not a template's.
    co_return accumulated->to_result(get_status());
}

} // namespace Velt
