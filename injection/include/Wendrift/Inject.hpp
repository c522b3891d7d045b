#pragma once
// What constructors and member initialisers of container-made classes call to obtain
// their dependencies, from the scope of the creation under way on the calling thread.

#include <exception>
#include <memory>

#include <Quorvale/Enumerable.hpp>
#include <Quorvale/Type.hpp>

#include "Forward.hpp"
#include "InjectionContext.hpp"
#include "Scope.hpp"
#include "detail/SnapshotSequence.hpp"

namespace Wendrift {

// The service T. When it cannot be resolved, logs a warning, records the failure in the
// creation (which then fails with it) and throws it; after a recorded failure it throws
// that again at once. Outside any creation it ends the process.
template <ObjectClass T> std::shared_ptr<T> inject()
{
    auto context = get_injection_context();
    if (context->get_error())
        std::rethrow_exception(context->get_error());
    try {
        return context->get_scope()->template resolve<T>();
    } catch (...) {
        detail::injection_failed(*context, Quorvale::type_of<T>(), std::current_exception(), false);
        throw;
    }
}

// Every service registered for T, resolved at once, as an immutable buffer; failures as
// for inject().
template <ObjectClass T> std::shared_ptr<Quorvale::Lot<std::shared_ptr<T>>> inject_all()
{
    auto context = get_injection_context();
    if (context->get_error())
        std::rethrow_exception(context->get_error());
    try {
        return detail::fixed_sequence(context->get_scope()->template resolve_all_list<T>());
    } catch (...) {
        detail::injection_failed(*context, Quorvale::type_of<T>(), std::current_exception(), true);
        throw;
    }
}

// The service T, or null outside any creation, after a recorded failure or when it
// cannot be resolved. Logs and records nothing.
template <ObjectClass T> std::shared_ptr<T> try_inject()
{
    auto context = try_get_injection_context();
    if (!context || context->get_error())
        return nullptr;
    try {
        return context->get_scope()->template resolve<T>();
    } catch (...) {
        return nullptr;
    }
}

// Every service registered for T, or an empty buffer where try_inject gives null.
template <ObjectClass T> std::shared_ptr<Quorvale::Lot<std::shared_ptr<T>>> try_inject_all()
{
    auto context = try_get_injection_context();
    if (context && !context->get_error()) {
        try {
            return detail::fixed_sequence(context->get_scope()->template resolve_all_list<T>());
        } catch (...) {
        }
    }
    return detail::fixed_sequence(std::vector<std::shared_ptr<T>>{});
}

} // namespace Wendrift
