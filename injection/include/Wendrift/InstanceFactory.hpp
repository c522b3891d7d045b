#pragma once
// A factory that hands out one instance it holds.

#include <memory>

#include "Factory.hpp"

namespace Wendrift {

class InstanceFactory : public Factory {
public:
    QUORVALE_TYPE("WendriftInstanceFactory", Factory)

    InstanceFactory(std::shared_ptr<Registration> registration, std::shared_ptr<Quorvale::Object> instance);

    const std::shared_ptr<Registration>& get_registration() const noexcept { return registration_; }

    // The held instance.
    std::shared_ptr<Quorvale::Object> create(const std::shared_ptr<Scope>& scope) override;

private:
    std::shared_ptr<Registration> registration_;
    std::shared_ptr<Quorvale::Object> instance_;
};

} // namespace Wendrift
