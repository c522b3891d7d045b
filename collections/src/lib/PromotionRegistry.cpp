#include "Quorvale/PromotionRegistry.hpp"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace Quorvale {

namespace {

struct Registry {
    std::shared_mutex lock;
    std::map<const Type*, PromotionEntry> entries;
};

// Built on first use, so that library constructors may register before anything else runs.
Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void register_promotion(const Type& generic, const Type& promotion, PromotionFactory create)
{
    auto& r = registry();
    std::unique_lock guard(r.lock);
    r.entries.insert_or_assign(&generic, PromotionEntry{&promotion, std::move(create)});
}

std::optional<PromotionEntry> resolve_promotion(const Type& requested)
{
    auto& r = registry();
    std::shared_lock guard(r.lock);
    auto found = r.entries.find(&requested);
    if (found == r.entries.end())
        return std::nullopt;
    return found->second;
}

} // namespace Quorvale
