#include "Wendrift/InjectionContext.hpp"

#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <Quorvale/Errors.hpp>

#include "Wendrift/ContainerError.hpp"
#include "Wendrift/Log.hpp"
#include "Wendrift/Registration.hpp"
#include "Wendrift/Scope.hpp"

namespace Wendrift {

namespace {

using Stack = std::vector<std::shared_ptr<InjectionContext>>;

// Each thread's stack of open contexts, created on first use. The lock guards the map
// only: it is never held while a factory runs, and may be taken under the container's
// singleton lock but never the other way round.
struct ContextStacks {
    std::mutex lock;
    std::optional<std::unordered_map<std::thread::id, Stack>> by_thread;
};

ContextStacks& context_stacks()
{
    static ContextStacks stacks;
    return stacks;
}

std::string label(const Registration& registration, const Quorvale::Type& requested_type)
{
    std::string text = registration.get_implementation_type().name();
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
    for (; current && current->stack_contains(registration); current = current->get_previous_context().get())
        chain = label(*current->get_registration(), current->get_requested_type()) + " => " + chain;
    return chain;
}

} // namespace

InjectionContext::InjectionContext(std::shared_ptr<Scope> scope, const Quorvale::Type& requested_type,
                                   std::shared_ptr<Registration> registration,
                                   std::shared_ptr<InjectionContext> previous_context)
    : registration_(std::move(registration)), requested_type_(requested_type), scope_(std::move(scope)),
      previous_context_(std::move(previous_context))
{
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
    if (!detail::require(scope != nullptr, "Wendrift::enter_new_injection_context", "scope != NULL") ||
        !detail::require(registration != nullptr, "Wendrift::enter_new_injection_context", "registration != NULL"))
        return nullptr;
    auto& stacks = context_stacks();
    std::lock_guard guard(stacks.lock);
    if (!stacks.by_thread)
        stacks.by_thread.emplace();
    // Only this thread touches its own stack; a new one is empty, so nothing below can
    // fail and leave it behind in the map.
    Stack& stack = (*stacks.by_thread)[std::this_thread::get_id()];
    std::shared_ptr<InjectionContext> current = stack.empty() ? nullptr : stack.back();
    if (current && current->get_error())
        std::rethrow_exception(current->get_error());
    if (current && current->stack_contains(*registration))
        throw ContainerError(ContainerError::Code::CYCLE_DETECTED,
                             "Cycle detected during dependency injection: " +
                                 cycle_chain(current.get(), *registration, requested_type) + " ad infinitum.");
    auto context = std::make_shared<InjectionContext>(std::move(scope), requested_type, std::move(registration),
                                                      std::move(current));
    stack.push_back(context);
    return context;
}

void exit_injection_context()
{
    std::shared_ptr<InjectionContext> context;
    {
        auto& stacks = context_stacks();
        std::lock_guard guard(stacks.lock);
        if (!stacks.by_thread || !stacks.by_thread->contains(std::this_thread::get_id()))
            throw Quorvale::IndexError(Quorvale::IndexError::Code::KEY_NOT_FOUND,
                                       "Key not found in the associative collection");
        auto found = stacks.by_thread->find(std::this_thread::get_id());
        if (found->second.empty())
            throw Quorvale::SequenceError(Quorvale::SequenceError::Code::NO_ELEMENTS,
                                          "No elements in unblocked stack to pop");
        context = std::move(found->second.back());
        found->second.pop_back();
        if (found->second.empty())
            stacks.by_thread->erase(found);
    }
    // Released outside the lock: the context may hold the last reference to a scope.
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
    std::exception_ptr factory_error;
    try {
        instance = registration->get_factory()->create(scope);
    } catch (...) {
        factory_error = std::current_exception();
    }
    exit_injection_context();
    if (factory_error)
        std::rethrow_exception(factory_error);
    if (!instance)
        throw ContainerError(ContainerError::Code::INCOMPATIBLE_TYPE,
                             "The factory of " + registration->get_implementation_type().name() +
                                 " gave no instance for the requested type " + requested_type.name());
    return instance;
}

std::shared_ptr<InjectionContext> get_injection_context()
{
    auto& stacks = context_stacks();
    std::lock_guard guard(stacks.lock);
    if (!stacks.by_thread)
        detail::fatal("Injection:110: Injection context has not been initialised");
    auto found = stacks.by_thread->find(std::this_thread::get_id());
    if (found == stacks.by_thread->end())
        detail::fatal("Injection:115: Injection context has not been initialised for this thread");
    if (found->second.empty())
        detail::fatal("Injection:122: Empty injection context stack");
    return found->second.back();
}

std::shared_ptr<InjectionContext> try_get_injection_context()
{
    auto& stacks = context_stacks();
    std::lock_guard guard(stacks.lock);
    if (!stacks.by_thread)
        return nullptr;
    auto found = stacks.by_thread->find(std::this_thread::get_id());
    if (found == stacks.by_thread->end() || found->second.empty())
        return nullptr;
    return found->second.back();
}

namespace detail {

void injection_failed(InjectionContext& context, const Quorvale::Type& type, const std::exception_ptr& error, bool all)
{
    warning(std::string(all ? "Injection:171: Error thrown while attempting to inject all of type "
                            : "Injection:154: Error thrown while attempting to inject type ") +
            type.name() + " into " + context.get_registration()->get_implementation_type().name() + ": " +
            message_of(error));
    context.set_error(error);
}

} // namespace detail

} // namespace Wendrift
