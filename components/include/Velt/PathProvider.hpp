#pragma once
// Gives every component class that markup names in a velt-action a random identifier,
// kept in both directions for the life of the process, so that action paths reveal no
// type names and the action endpoint finds the class again. One object per container
// (a singleton), reached from both server threads: one lock guards both maps.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <Quorvale/Object.hpp>
#include <Quorvale/Type.hpp>
#include <Wendrift/Forward.hpp>

#include "Forward.hpp"

namespace Velt {

class PathProvider : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("VeltPathProvider", Quorvale::Object)

    // Injects the container: call only while the container creates the object.
    PathProvider();

    // "/_velt/com/", the identifier of the component class registered under `type_name`,
    // "/" and the action name as one percent-encoded path segment. ContainerError
    // NOT_REGISTERED "Could not find registered component with name <type_name>" when no
    // registration of the container has a component class of that name.
    std::string get_action_path(const std::string& type_name, const std::string& action_name);

    // A component of the class behind `id`, resolved in `scope` (a transient registration
    // gives a new object); null for an identifier this provider did not issue. The
    // resolution's error passes on.
    std::shared_ptr<Component> get_component_instance(const std::string& id,
                                                      const std::shared_ptr<Wendrift::Scope>& scope);

private:
    // The identifier of `type_name`, drawn on first use.
    std::string upsert(const std::string& type_name);

    // Weak: the provider lives in the container's singleton cache.
    std::weak_ptr<Wendrift::Container> container_;
    std::mutex lock_;
    std::unordered_map<std::string, const Quorvale::Type*> type_mapping_;
    std::unordered_map<std::string, std::string> name_mapping_;
};

} // namespace Velt
