#pragma once
// Registrations filed under every service type they answer to, as the container and each
// scope keep them.

#include <memory>

#include <Quorvale/Object.hpp>

#include "../Forward.hpp"
#include "TypeCatalogue.hpp"

namespace Wendrift::detail {

class RegistrationCatalogue : public TypeCatalogue<std::shared_ptr<Registration>> {
public:
    // Files `registration` under its implementation type, and under each alias added to it
    // later for as long as `owner` (the object holding this catalogue) lives. The alias
    // handler holds both weakly: the owner owns the registration, which owns the handler.
    void file(const std::shared_ptr<Registration>& registration, std::weak_ptr<Quorvale::Object> owner);
};

} // namespace Wendrift::detail
