/*
 * Tracks, per thread, the chain of creations in progress. The container uses it to name the
 * dependent being built, to catch cycles and to carry a failure out. Each creation enters a
 * context linked to the one below it, runs the registration's factory, and then exits. A cycle is
 * a registration already on the chain. An error recorded in a context by injection_failed is
 * rethrown when a nested creation enters under it or when it exits, so one failed injection ends
 * the whole creation.
 */
#include "Wendrift/InjectionContext.hpp"

#include <atomic>
#include <vector>

#include <Quorvale/Errors.hpp>

#include "Wendrift/ContainerError.hpp"
#include "Wendrift/Log.hpp"
#include "Wendrift/Registration.hpp"
#include "Wendrift/Scope.hpp"

namespace Wendrift {

namespace {

// Each thread's stack of open contexts. Only its own thread ever reads or changes it, so
// it is the thread's own variable rather than an entry of a map shared under a lock.
thread_local std::vector<std::shared_ptr<InjectionContext>> this_thread_stack;

// Whether any thread has opened a context yet, for the message of a read without one.
std::atomic<bool> contexts_used{false};

std::string label(const Registration& registration, const Quorvale::Type& requested_type)
{
    std::string text = registration.get_implementation_type().name();
    // Types are compared by address; implementation Impl requested as IFace gives "Impl (as
    // IFace)".
    if (&requested_type != &registration.get_implementation_type())
        text += " (as " + requested_type.name() + ")";
    return text;
}

// The repeated registration and every open context back to the one that first began
// creating it, outermost first: "A => B => A".
std::string cycle_chain(const InjectionContext* current, const Registration& registration,
                        const Quorvale::Type& requested_type)
{
    std::string chain = label(registration, requested_type);
    // Walks outward while the registration is still below. Example: with contexts A then B, asking
    // for A again builds "A", then "B => A", then "A => B => A", and stops before any context
    // outside the first A.
    for (; current && current->stack_contains(registration); current = current->get_previous_context().get())
        chain = label(*current->get_registration(), current->get_requested_type()) + " => " + chain;
    return chain;
}

} // namespace

InjectionContext::InjectionContext(std::shared_ptr<Scope> scope, const Quorvale::Type& requested_type,
                                   std::shared_ptr<Registration> registration,
                                   std::shared_ptr<InjectionContext> previous_context)
    : registration_(std::move(registration)), requested_type_(&requested_type), scope_(std::move(scope)),
      previous_context_(std::move(previous_context))
{
}

void InjectionContext::set_registration(std::shared_ptr<Registration> registration)
{
    if (detail::require(registration != nullptr, "Wendrift::InjectionContext::set_registration",
                        "registration != NULL"))
        registration_ = std::move(registration);
}

void InjectionContext::set_scope(std::shared_ptr<Scope> scope)
{
    if (detail::require(scope != nullptr, "Wendrift::InjectionContext::set_scope", "scope != NULL"))
        scope_ = std::move(scope);
}

void InjectionContext::set_previous_context(std::shared_ptr<InjectionContext> previous_context)
{
    bool encloses_self = false;
    // stack_contains and cycle_chain follow previous links until they reach null, so a link back
    // to this context would make them loop forever.
    for (const InjectionContext* context = previous_context.get(); context && !encloses_self;
         context = context->previous_context_.get())
        encloses_self = context == this;
    if (detail::require(!encloses_self, "Wendrift::InjectionContext::set_previous_context",
                        "previous_context does not enclose self"))
        previous_context_ = std::move(previous_context);
}

bool InjectionContext::stack_contains(const Registration& registration) const noexcept
{
    for (const InjectionContext* context = this; context; context = context->previous_context_.get())
        if (context->registration_.get() == &registration)
            return true;
    return false;
}

std::shared_ptr<InjectionContext> enter_new_injection_context(std::shared_ptr<Scope> scope,
                                                              const Quorvale::Type& requested_type,
                                                              std::shared_ptr<Registration> registration)
{
    // On either null, no context is entered and null is returned, which
    // create_with_injection_context passes on.
    if (!detail::require(scope != nullptr, "Wendrift::enter_new_injection_context", "scope != NULL") ||
        !detail::require(registration != nullptr, "Wendrift::enter_new_injection_context", "registration != NULL"))
        return nullptr;
    auto& stack = this_thread_stack;
    std::shared_ptr<InjectionContext> current = stack.empty() ? nullptr : stack.back();
    // A failure already recorded in the enclosing creation stops any further creation under it.
    if (current && current->get_error())
        std::rethrow_exception(current->get_error());
    if (current && current->stack_contains(*registration))
        throw ContainerError(ContainerError::Code::CYCLE_DETECTED,
                             "Cycle detected during dependency injection: " +
                                 cycle_chain(current.get(), *registration, requested_type) + " ad infinitum.");
    auto context = std::make_shared<InjectionContext>(std::move(scope), requested_type, std::move(registration),
                                                      std::move(current));
    // Reading first skips the store once the flag is set. Relaxed order is enough because the flag
    // only chooses an error message.
    if (!contexts_used.load(std::memory_order_relaxed))
        contexts_used.store(true, std::memory_order_relaxed);
    stack.push_back(context);
    return context;
}

void exit_injection_context()
{
    auto& stack = this_thread_stack;
    // Exiting with nothing open means enter and exit calls are unbalanced.
    if (stack.empty())
        throw Quorvale::IndexError(Quorvale::IndexError::Code::KEY_NOT_FOUND,
                                   "Key not found in the associative collection");
    // The context is taken off before its error is checked, so the stack stays balanced even when
    // the exit throws.
    std::shared_ptr<InjectionContext> context = std::move(stack.back());
    stack.pop_back();
    if (context->get_error())
        std::rethrow_exception(context->get_error());
}

std::shared_ptr<Quorvale::Object> create_with_injection_context(const std::shared_ptr<Scope>& scope,
                                                                const Quorvale::Type& requested_type,
                                                                const std::shared_ptr<Registration>& registration)
{
    if (!enter_new_injection_context(scope, requested_type, registration))
        return nullptr;
    std::shared_ptr<Quorvale::Object> instance;
    // The factory's exception is held until the context has exited, because rethrowing straight
    // away would leave this context on the stack.
    std::exception_ptr factory_error;
    try {
        instance = registration->get_factory()->create(scope);
    } catch (...) {
        factory_error = std::current_exception();
    }
    // If the context recorded an error, that error is thrown here and takes precedence over the
    // factory's.
    exit_injection_context();
    if (factory_error)
        std::rethrow_exception(factory_error);
    // A null instance is turned into INCOMPATIBLE_TYPE, so callers such as
    // Scope::resolve_registration_as can dereference the result.
    if (!instance)
        throw ContainerError(ContainerError::Code::INCOMPATIBLE_TYPE,
                             "The factory of " + registration->get_implementation_type().name() +
                                 " gave no instance for the requested type " + requested_type.name());
    return instance;
}

std::shared_ptr<InjectionContext> get_injection_context()
{
    const auto& stack = this_thread_stack;
    if (!stack.empty())
        return stack.back();
    // Tells apart no thread ever having entered a context from this thread having none open now.
    if (!contexts_used.load(std::memory_order_relaxed))
        detail::fatal("Injection:110: Injection context has not been initialised");
    detail::fatal("Injection:115: Injection context has not been initialised for this thread");
}

std::shared_ptr<InjectionContext> try_get_injection_context()
{
    // Returns null instead of failing when no creation is running on this thread.
    const auto& stack = this_thread_stack;
    return stack.empty() ? nullptr : stack.back();
}

namespace detail {

void injection_failed(InjectionContext& context, const Quorvale::Type& type, const std::exception_ptr& error, bool all)
{
    warning(std::string(all ? "Injection:171: Error thrown while attempting to inject all of type "
                            : "Injection:154: Error thrown while attempting to inject type ") +
            type.name() + " into " + context.get_registration()->get_implementation_type().name() + ": " +
            message_of(error));
    // The error is kept in the context, to be rethrown when the context exits or when a nested
    // creation enters.
    context.set_error(error);
}

} // namespace detail

} // namespace Wendrift
