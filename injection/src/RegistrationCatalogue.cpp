/*
 * Files a registration under its implementation type and, through its alias_added signal, under
 * each alias added later.
 */
#include "Wendrift/detail/RegistrationCatalogue.hpp"

#include "Wendrift/Registration.hpp"

namespace Wendrift::detail {

void RegistrationCatalogue::file(const std::shared_ptr<Registration>& registration,
                                 std::weak_ptr<Quorvale::Object> owner)
{
    add(registration->get_implementation_type(), registration);
    std::weak_ptr<Registration> weak_registration = registration;
    registration->alias_added().connect(
        [this, owner = std::move(owner), weak_registration](const Quorvale::Type& alias) {
            // Both are held weakly, so the registration's own signal keeps neither alive; once
            // either is gone, later aliases are ignored.
            auto alive = owner.lock();
            auto filed = weak_registration.lock();
            if (alive && filed)
                add(alias, std::move(filed));
        });
}

} // namespace Wendrift::detail
