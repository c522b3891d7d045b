/*
 * Two factories: ObjectFactory makes a new object through construct_ on every call, while
 * InstanceFactory hands back the one instance it was given. Both refuse a null scope by returning
 * null, although neither of them uses the scope.
 */
#include "Wendrift/InstanceFactory.hpp"
#include "Wendrift/Log.hpp"
#include "Wendrift/ObjectFactory.hpp"
#include "Wendrift/Registration.hpp"

namespace Wendrift {

std::shared_ptr<Quorvale::Object> ObjectFactory::create(const std::shared_ptr<Scope>& scope)
{
    if (!detail::require(scope != nullptr, "Wendrift::ObjectFactory::create", "scope != NULL"))
        return nullptr;
    return construct_();
}

InstanceFactory::InstanceFactory(std::shared_ptr<Registration> registration, std::shared_ptr<Quorvale::Object> instance)
    : registration_(std::move(registration)), instance_(std::move(instance))
{
    detail::require(registration_ != nullptr, "Wendrift::InstanceFactory::InstanceFactory", "registration != NULL");
    detail::require(instance_ != nullptr, "Wendrift::InstanceFactory::InstanceFactory", "instance != NULL");
}

std::shared_ptr<Quorvale::Object> InstanceFactory::create(const std::shared_ptr<Scope>& scope)
{
    if (!detail::require(scope != nullptr, "Wendrift::InstanceFactory::create", "scope != NULL"))
        return nullptr;
    // Every call returns this same object, so each resolution shares it whatever the lifecycle.
    return instance_;
}

} // namespace Wendrift
