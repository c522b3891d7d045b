/*
 * Gives component classes random IDs for action URLs and maps the IDs back. An ID is made the
 * first time a class name is asked for, after checking that the container registers a component of
 * that name, and it stays the same for the provider's lifetime. get_component_instance turns an ID
 * back into an object in a given scope.
 */
#include "Velt/PathProvider.hpp"

#include <glib.h>

#include <Wendrift/ContainerError.hpp>
#include <Wendrift/Inject.hpp>

#include "Velt/Component.hpp"
#include "Velt/Log.hpp"

namespace Velt {

using Wendrift::ContainerError;

namespace {

std::string not_registered_message(const std::string& type_name)
{
    return "Could not find registered component with name " + type_name;
}

std::string random_identifier()
{
    std::unique_ptr<gchar, decltype(&g_free)> uuid(g_uuid_string_random(), g_free);
    return uuid.get();
}

std::string path_segment(const std::string& text)
{
    // No reserved characters are let through, so a '/' in the action becomes %2F and the action
    // stays one path segment.
    std::unique_ptr<gchar, decltype(&g_free)> escaped(g_uri_escape_string(text.c_str(), nullptr, FALSE), g_free);
    return escaped.get();
}

} // namespace

PathProvider::PathProvider() : container_(Wendrift::inject<Wendrift::Container>()) {}

std::string PathProvider::upsert(const std::string& type_name)
{
    // The lock is held through the search, so two first requests for the same name cannot create
    // two IDs.
    std::lock_guard guard(lock_);
    if (auto known = name_mapping_.find(type_name); known != name_mapping_.end())
        return known->second;

    auto container = container_.lock();
    if (!container)
        throw ContainerError(ContainerError::Code::NOT_REGISTERED, not_registered_message(type_name));
    const Quorvale::Type* found = nullptr;
    auto registrations = container->get_all_registrations();
    for (const auto& registration : *registrations) {
        const auto& type = registration->get_implementation_type();
        // The first registration whose implementation type is a Component with exactly this name
        // wins.
        if (type.is_a(Component::static_type()) && type.name() == type_name) {
            found = &type;
            break;
        }
    }
    if (!found)
        throw ContainerError(ContainerError::Code::NOT_REGISTERED, not_registered_message(type_name));

    // The two maps grow together, under one holding of the lock.
    auto id = random_identifier();
    type_mapping_.emplace(id, found);
    name_mapping_.emplace(type_name, id);
    return id;
}

std::string PathProvider::get_action_path(const std::string& type_name, const std::string& action_name)
{
    return "/_velt/com/" + upsert(type_name) + "/" + path_segment(action_name);
}

std::shared_ptr<Component> PathProvider::get_component_instance(const std::string& id,
                                                                const std::shared_ptr<Wendrift::Scope>& scope)
{
    if (!detail::require(scope != nullptr, "Velt::PathProvider::get_component_instance", "scope != NULL"))
        return nullptr;
    const Quorvale::Type* type = nullptr;
    {
        std::lock_guard guard(lock_);
        if (auto known = type_mapping_.find(id); known != type_mapping_.end())
            type = known->second;
    }
    // An unknown ID gives null, which ComponentEndpoint answers with 404.
    if (!type)
        return nullptr;
    return std::dynamic_pointer_cast<Component>(scope->resolve_type(*type));
}

} // namespace Velt
