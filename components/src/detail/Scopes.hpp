#pragma once
// The scopes that framework objects hold weakly (they live inside them).

#include <memory>
#include <string>

#include <Wendrift/ContainerError.hpp>
#include <Wendrift/Scope.hpp>

namespace Velt::detail {

// The scope `owner` was made in; ContainerError NOT_REGISTERED when it has ended, as it
// has for an object kept beyond its request.
inline std::shared_ptr<Wendrift::Scope> scope_of(const std::weak_ptr<Wendrift::Scope>& scope, const char* owner)
{
    auto alive = scope.lock();
    if (!alive)
        throw Wendrift::ContainerError(Wendrift::ContainerError::Code::NOT_REGISTERED,
                                       std::string(owner) + " was used after its scope ended");
    return alive;
}

} // namespace Velt::detail
