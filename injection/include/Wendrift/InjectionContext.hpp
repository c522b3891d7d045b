#pragma once
// The creation under way on a thread: the scope it runs in, the type asked for and the
// registration being made. Each thread keeps a stack of them, innermost on top; inject()
// reads the top one, a cycle shows as a registration already on the stack, and an
// injection failure recorded in a context fails its creation.

#include <exception>
#include <memory>

#include <Quorvale/Object.hpp>
#include <Quorvale/Type.hpp>

#include "Forward.hpp"

namespace Wendrift {

class InjectionContext {
public:
    InjectionContext(std::shared_ptr<Scope> scope, const Quorvale::Type& requested_type,
                     std::shared_ptr<Registration> registration, std::shared_ptr<InjectionContext> previous_context);

    // The setters change this context only: the thread's stack of contexts stays as it
    // is. A missing registration or scope logs a critical and changes nothing.
    const std::shared_ptr<Registration>& get_registration() const noexcept { return registration_; }
    void set_registration(std::shared_ptr<Registration> registration);
    const Quorvale::Type& get_requested_type() const noexcept { return *requested_type_; }
    void set_requested_type(const Quorvale::Type& requested_type) noexcept { requested_type_ = &requested_type; }
    const std::shared_ptr<Scope>& get_scope() const noexcept { return scope_; }
    void set_scope(std::shared_ptr<Scope> scope);
    // The enclosing creation on the same thread, or null.
    const std::shared_ptr<InjectionContext>& get_previous_context() const noexcept { return previous_context_; }
    // Refuses, with a critical, a context that this one encloses or that is this one: the
    // chain of enclosing contexts must end.
    void set_previous_context(std::shared_ptr<InjectionContext> previous_context);

    // The first injection failure of this creation, or null.
    const std::exception_ptr& get_error() const noexcept { return error_; }
    void set_error(std::exception_ptr error) noexcept { error_ = std::move(error); }

    // Whether this context or an enclosing one is creating `registration`: the registrations
    // of the chain of enclosing contexts as it stands, read from the chain itself.
    bool stack_contains(const Registration& registration) const noexcept;

private:
    std::shared_ptr<Registration> registration_;
    const Quorvale::Type* requested_type_;
    std::shared_ptr<Scope> scope_;
    std::exception_ptr error_;
    std::shared_ptr<InjectionContext> previous_context_;
};

// Opens a context on the calling thread's stack. Throws a copy of the enclosing
// context's recorded error, or CYCLE_DETECTED when the registration is already being
// created on this thread; nothing is pushed then.
std::shared_ptr<InjectionContext> enter_new_injection_context(std::shared_ptr<Scope> scope,
                                                              const Quorvale::Type& requested_type,
                                                              std::shared_ptr<Registration> registration);

// Closes the calling thread's top context; throws the injection failure recorded in it.
void exit_injection_context();

// Runs the registration's factory with `scope` inside a new context and gives the
// instance. An injection failure recorded during the creation wins over the factory's
// own error; a factory that gives nothing fails with INCOMPATIBLE_TYPE.
std::shared_ptr<Quorvale::Object> create_with_injection_context(const std::shared_ptr<Scope>& scope,
                                                                const Quorvale::Type& requested_type,
                                                                const std::shared_ptr<Registration>& registration);

// The calling thread's current context; ends the process when there is none.
std::shared_ptr<InjectionContext> get_injection_context();
// The calling thread's current context, or null.
std::shared_ptr<InjectionContext> try_get_injection_context();

namespace detail {

// Logs the warning of a failed inject ("Injection:154") or inject_all ("Injection:171")
// and records the failure in `context`.
void injection_failed(InjectionContext& context, const Quorvale::Type& type, const std::exception_ptr& error,
                      bool all);

} // namespace detail

} // namespace Wendrift
