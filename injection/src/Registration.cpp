#include "Wendrift/Registration.hpp"

#include <algorithm>

namespace Wendrift {

std::shared_ptr<Quorvale::Enumerable<const Quorvale::Type*>> Registration::get_type_aliases() const
{
    std::vector<const Quorvale::Type*> types;
    types.reserve(services_.size());
    for (const Service& service : services_)
        types.push_back(service.type);
    return detail::fixed_sequence(std::move(types));
}

std::shared_ptr<Registration> Registration::as_type(const Quorvale::Type& type, const detail::Caster& caster)
{
    if (!provides(type))
        services_.push_back({&type, &caster});
    alias_added_.emit(type);
    return Quorvale::shared_from(this);
}

std::shared_ptr<Registration> Registration::with_metadata_type(const Quorvale::Type& type,
                                                               std::shared_ptr<Quorvale::Object> metadata)
{
    if (!detail::require(metadata != nullptr, "Wendrift::Registration::with_metadata_type", "metadata != NULL"))
        return nullptr;
    metadata_.add(type, std::move(metadata));
    return Quorvale::shared_from(this);
}

std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Quorvale::Object>>>
Registration::get_metadata_type(const Quorvale::Type& type)
{
    return detail::lazy_sequence<std::shared_ptr<Quorvale::Object>>([self = Quorvale::shared_from(this), &type] {
        std::vector<std::shared_ptr<Quorvale::Object>> objects;
        self->metadata_.get(type, objects);
        return objects;
    });
}

const detail::Caster* Registration::caster_for(const Quorvale::Type& type) const noexcept
{
    auto found = std::find_if(services_.begin(), services_.end(),
                              [&type](const Service& service) { return service.type == &type; });
    return found == services_.end() ? nullptr : found->caster;
}

} // namespace Wendrift
