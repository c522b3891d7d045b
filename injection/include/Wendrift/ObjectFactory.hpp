#pragma once
// A factory that default-constructs its instance type, whose constructor and member
// initialisers then obtain their dependencies with inject().

#include <memory>
#include <type_traits>

#include <Quorvale/Type.hpp>

#include "Factory.hpp"

namespace Wendrift {

class ObjectFactory : public Factory {
public:
    QUORVALE_TYPE("WendriftObjectFactory", Factory)

    template <ObjectClass T>
        requires std::is_default_constructible_v<T>
    explicit ObjectFactory(std::type_identity<T>)
        : instance_type_(Quorvale::type_of<T>()),
          construct_(+[]() -> std::shared_ptr<Quorvale::Object> { return std::make_shared<T>(); })
    {
    }

    template <ObjectClass T>
        requires std::is_default_constructible_v<T>
    static std::shared_ptr<ObjectFactory> of()
    {
        return std::make_shared<ObjectFactory>(std::type_identity<T>{});
    }

    const Quorvale::Type& get_instance_type() const noexcept { return instance_type_; }

    // A new instance of the instance type; the constructor's exception passes unchanged.
    std::shared_ptr<Quorvale::Object> create(const std::shared_ptr<Scope>& scope) override;

private:
    const Quorvale::Type& instance_type_;
    std::shared_ptr<Quorvale::Object> (*construct_)();
};

} // namespace Wendrift
