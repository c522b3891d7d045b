#pragma once
// Registrations filed under every service type they answer to, as the container (a table
// per type) and each scope (one array) keep them.

#include <memory>

#include <Quorvale/Object.hpp>

#include "../Registration.hpp"
#include "FlatTypeCatalogue.hpp"
#include "RegistrationFiler.hpp"
#include "TypeCatalogue.hpp"

namespace Wendrift::detail {

template <template <class> class Storage>
class RegistrationCatalogue final : public Storage<std::shared_ptr<Registration>>, public RegistrationFiler {
public:
    // Files `registration` under its implementation type, and under each alias added to it
    // later for as long as `owner` (the object holding this catalogue) lives. The
    // registration holds the owner weakly: the owner owns the registration.
    void file(const std::shared_ptr<Registration>& registration, std::weak_ptr<Quorvale::Object> owner)
    {
        this->add(registration->get_implementation_type(), registration);
        registration->filed_in(*this, std::move(owner));
    }

    // As file(), but before everything filed so far, as if it had been filed first.
    void file_first(const std::shared_ptr<Registration>& registration, std::weak_ptr<Quorvale::Object> owner)
    {
        this->add_first(registration->get_implementation_type(), registration);
        registration->filed_in(*this, std::move(owner));
    }

    void file_alias(const Quorvale::Type& alias, std::shared_ptr<Registration> registration) override
    {
        this->add(alias, std::move(registration));
    }
};

// The container's catalogue.
using IndexedRegistrations = RegistrationCatalogue<TypeCatalogue>;
// A scope's local catalogue.
using LocalRegistrations = RegistrationCatalogue<FlatTypeCatalogue>;

} // namespace Wendrift::detail
