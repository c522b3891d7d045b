#pragma once
// The root of every reference-counted class of the system.

#include <memory>

#include "Type.hpp"

namespace Quorvale {

// Objects are handled through std::shared_ptr and must be created with
// std::make_shared, so that operations can hand out further references to themselves.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    static const Type& static_type();
    virtual const Type& get_type() const;

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

// A shared pointer to `self` of its own static type, sharing ownership with the
// pointer that owns it; works through virtual and multiple inheritance.
template <class D> std::shared_ptr<D> shared_from(D* self)
{
    auto owner = static_cast<const Object*>(self)->weak_from_this().lock();
    if (!owner)
        throw std::bad_weak_ptr();
    return std::shared_ptr<D>(owner, self);
}

} // namespace Quorvale
