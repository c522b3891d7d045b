#pragma once
// The callables by which factories make instances. A delegate's target is what it
// captures; failures are exceptions.

#include <functional>
#include <memory>

#include "Forward.hpp"

namespace Wendrift {

// Makes an instance for the scope in which a creation runs.
using FactoryDelegate = std::function<std::shared_ptr<Quorvale::Object>(const std::shared_ptr<Scope>& scope)>;

// Makes an instance of T for the scope in which a creation runs.
template <class T> using TypedFactoryDelegate = std::function<std::shared_ptr<T>(const std::shared_ptr<Scope>& scope)>;

} // namespace Wendrift
