#pragma once
// Declarations of the classes of libwendrift-0.1, so that headers can name one another's
// classes before they are complete.

#include <concepts>

#include <Quorvale/Object.hpp>

namespace Wendrift {

enum class Lifecycle;
class Registration;
class Factory;
class DelegateFactory;
class ObjectFactory;
class InstanceFactory;
class Module;
class Container;
class Scope;
class InjectionContext;

// What the container makes, aliases to and files as metadata: classes rooted in
// Quorvale::Object, whose run-time type the container can test.
template <class T>
concept ObjectClass = std::derived_from<T, Quorvale::Object>;

} // namespace Wendrift
