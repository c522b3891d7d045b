#pragma once
// The one place where the container makes instances.

#include <memory>

#include <Quorvale/Object.hpp>

#include "Forward.hpp"

namespace Wendrift {

class Factory : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("WendriftFactory", Quorvale::Object)

    // A new instance for `scope`; throws what prevented it.
    virtual std::shared_ptr<Quorvale::Object> create(const std::shared_ptr<Scope>& scope) = 0;
};

} // namespace Wendrift
