/*
 * A registration holds a service's implementation type, lifecycle, factory, aliases and metadata.
 * Its two signal sets are made lazily on first request, so registrations nobody watches carry
 * none. Setters emit a change only when the value really changes and someone has asked for
 * notifications. as_type adds an alias and files it with the catalogue that filed the
 * registration, before other listeners hear of it.
 */
#include "Wendrift/Registration.hpp"

#include <algorithm>

namespace Wendrift {

Registration::~Registration()
{
    // Each signal set is owned through a raw atomic pointer and freed here.
    delete alias_added_.load(std::memory_order_acquire);
    delete notifications_.load(std::memory_order_acquire);
}

Quorvale::Signal<const Quorvale::Type&>& Registration::alias_added()
{
    auto* signal = alias_added_.load(std::memory_order_acquire);
    if (signal)
        return *signal;
    auto made = std::make_unique<Quorvale::Signal<const Quorvale::Type&>>();
    // Two threads may race here; the loser's signal is freed by its unique_ptr, and the loser
    // returns the winner's.
    if (alias_added_.compare_exchange_strong(signal, made.get(), std::memory_order_acq_rel))
        return *made.release();
    // Another thread made it first.
    return *signal;
}

Registration::Notifications& Registration::notifications()
{
    auto* made = notifications_.load(std::memory_order_acquire);
    if (made)
        return *made;
    auto fresh = std::make_unique<Notifications>();
    if (notifications_.compare_exchange_strong(made, fresh.get(), std::memory_order_acq_rel))
        return *fresh.release();
    return *made;
}

void Registration::notify(Quorvale::Signal<> Notifications::*signal) const
{
    // If notifications were never requested, nobody is listening, so nothing is emitted.
    if (auto* made = notifications_.load(std::memory_order_acquire))
        (made->*signal).emit();
}

void Registration::set_implementation(const Quorvale::Type& type, const detail::Caster& caster)
{
    if (&type == implementation_type_)
        return;
    // The old implementation type stays provided, as an alias. Example: implementation A with
    // alias B, set to B: aliases become [B, A], then B is erased, leaving implementation B with
    // alias A.
    aliases_.push_back({implementation_type_, implementation_caster_});
    // T is listed once, as the implementation type, also when it was an alias before.
    std::erase_if(aliases_, [&type](const Service& service) { return service.type == &type; });
    implementation_type_ = &type;
    implementation_caster_ = &caster;
    notify(&Notifications::implementation_type);
}

void Registration::set_lifecycle(Lifecycle lifecycle)
{
    if (lifecycle == lifecycle_)
        return;
    lifecycle_ = lifecycle;
    notify(&Notifications::lifecycle);
}

void Registration::set_factory(std::shared_ptr<Factory> factory)
{
    if (!detail::require(factory != nullptr, "Wendrift::Registration::set_factory", "factory != NULL") ||
        factory == factory_)
        return;
    factory_ = std::move(factory);
    notify(&Notifications::factory);
}

std::shared_ptr<Quorvale::ImmutableLot<const Quorvale::Type*>> Registration::get_type_aliases() const
{
    std::vector<const Quorvale::Type*> types;
    types.reserve(aliases_.size() + 1);
    // The implementation type always comes first, then the aliases in the order they were added.
    types.push_back(implementation_type_);
    for (const Service& service : aliases_)
        types.push_back(service.type);
    return detail::fixed_sequence(std::move(types));
}

std::shared_ptr<Registration> Registration::as_type(const Quorvale::Type& type, const detail::Caster& caster)
{
    // An alias that is already provided is not listed twice.
    if (!provides(type))
        aliases_.push_back({&type, &caster});
    auto self = Quorvale::shared_from(this);
    // The catalogue that filed it first, as the first to listen; then the listeners.
    if (filer_ && filer_owner_.lock())
        filer_->file_alias(type, self);
    if (auto* signal = alias_added_.load(std::memory_order_acquire))
        signal->emit(type);
    return self;
}

std::shared_ptr<Registration> Registration::with_metadata_type(const Quorvale::Type& type,
                                                               std::shared_ptr<Quorvale::Object> metadata)
{
    return with_metadata_entry(type, Metadata{std::move(metadata)});
}

std::shared_ptr<Registration> Registration::with_metadata_entry(const Quorvale::Type& type, Metadata metadata)
{
    // A null metadata object is refused, and null is returned instead of the registration.
    if (!detail::require(metadata.object != nullptr, "Wendrift::Registration::with_metadata_type", "metadata != NULL"))
        return nullptr;
    metadata_.add(type, std::move(metadata));
    return Quorvale::shared_from(this);
}

std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Quorvale::Object>>>
Registration::get_metadata_type(const Quorvale::Type& type)
{
    // Each traversal takes the metadata filed under type at that moment; the sequence keeps the
    // registration alive.
    return detail::lazy_sequence<std::shared_ptr<Quorvale::Object>>([self = Quorvale::shared_from(this), &type] {
        std::vector<std::shared_ptr<Quorvale::Object>> objects;
        if (auto filed = self->metadata_.snapshot(type)) {
            objects.reserve(filed->size());
            for (const Metadata& entry : *filed)
                objects.push_back(entry.object);
        }
        return objects;
    });
}

const detail::Caster* Registration::alias_caster_for(const Quorvale::Type& type) const noexcept
{
    auto found = std::find_if(aliases_.begin(), aliases_.end(),
                              [&type](const Service& service) { return service.type == &type; });
    // Gives null for the implementation type, which is not kept among the aliases, and for any
    // type not provided.
    return found == aliases_.end() ? nullptr : found->caster;
}

} // namespace Wendrift
