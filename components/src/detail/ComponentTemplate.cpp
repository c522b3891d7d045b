#include "detail/ComponentTemplate.hpp"

#include <mutex>
#include <unordered_map>

#include "Velt/Component.hpp"

namespace Velt::detail {

namespace {

struct TemplateCache {
    std::mutex lock;
    std::unordered_map<const Quorvale::Type*, std::shared_ptr<ComponentTemplate>> templates;
};

TemplateCache& cache()
{
    // Never destroyed: renderings on other threads may still reach it while the process ends.
    static auto* instance = new TemplateCache;
    return *instance;
}

} // namespace

std::shared_ptr<ComponentTemplate> template_for(Component& component)
{
    auto& templates = cache();
    std::lock_guard guard(templates.lock);
    auto& entry = templates.templates[&component.get_type()];
    if (!entry)
        entry = std::make_shared<ComponentTemplate>(component.get_markup());
    return entry;
}

} // namespace Velt::detail
