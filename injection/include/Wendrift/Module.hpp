#pragma once
// A group of registrations that a library adds to a container in one call.

#include <memory>

#include <Quorvale/Object.hpp>

#include "Forward.hpp"

namespace Wendrift {

class Module : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("WendriftModule", Quorvale::Object)

    // Adds the module's registrations to `container`; may throw.
    virtual void register_components(const std::shared_ptr<Container>& container) = 0;
};

} // namespace Wendrift
