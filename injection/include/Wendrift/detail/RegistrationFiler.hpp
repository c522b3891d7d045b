#pragma once
// The catalogue that filed a registration: it files the registration again under each
// alias added to it later, so that an alias takes effect at once wherever it is indexed.

#include <memory>

#include <Quorvale/Type.hpp>

#include "../Forward.hpp"

namespace Wendrift::detail {

class RegistrationFiler {
public:
    virtual void file_alias(const Quorvale::Type& alias, std::shared_ptr<Registration> registration) = 0;

protected:
    ~RegistrationFiler() = default;
};

} // namespace Wendrift::detail
