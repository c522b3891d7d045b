#pragma once
// The process-wide table behind once and keyed_once: one value per key, built on the
// first request and kept until the process ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "../Element.hpp"
#include "../NativeElement.hpp"
#include "../Type.hpp"

namespace Quorvale::detail {

template <class F> struct IsStdFunction : std::false_type {};
template <class Signature> struct IsStdFunction<std::function<Signature>> : std::true_type {};

// What names one cached value: the callable that builds it (its C++ type and, for a plain
// function, its address) or an explicit location, together with the type of the value.
// Two closures of one lambda are one callable: what they capture plays no part.
class OnceKey {
public:
    // The key of a value of type T built by `callable`.
    template <class T, class F> static OnceKey of_callable(const F& callable)
    {
        static_assert(!IsStdFunction<F>::value,
                      "a std::function hides which callable it holds: pass the function or lambda itself");
        std::uintptr_t address = 0;
        if constexpr (std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>)
            address = reinterpret_cast<std::uintptr_t>(callable);
        return OnceKey(typeid(F), address, 0, typeid(T), type_of<T>());
    }

    // The key of a value of type T cached under `location`.
    template <class T> static OnceKey at_location(int location)
    {
        return OnceKey(typeid(void), 0, location, typeid(T), type_of<T>());
    }

    bool operator==(const OnceKey& other) const noexcept
    {
        return callable_ == other.callable_ && function_ == other.function_ && location_ == other.location_ &&
               value_ == other.value_;
    }

    std::size_t hash() const noexcept;
    // "the value of gint under key 7", "the value of gint built by <callable>".
    std::string describe() const;

private:
    OnceKey(std::type_index callable, std::uintptr_t function, int location, std::type_index value,
            const Type& value_type)
        : callable_(callable), function_(function), location_(location), value_(value), value_type_(&value_type)
    {
    }

    std::type_index callable_;
    std::uintptr_t function_;
    int location_;
    std::type_index value_;
    const Type* value_type_;
};

// The element cached under `key`, made by `build` on the first request. Requests for a
// key that another thread is building wait for it; no lock is held while `build` runs,
// so it may ask for other keys. A request that could only wait for itself (a constructor
// asking for its own value, directly or through other keys or threads) throws
// std::logic_error. When `build` throws, nothing is cached and the exception passes on.
std::shared_ptr<Element> once_element(const OnceKey& key, const std::function<std::shared_ptr<Element>()>& build);

// The value of type T cached under `key`, made by `constructor` on the first request.
template <class T, class F> T cached_once(const OnceKey& key, F& constructor)
{
    auto element = once_element(key, [&]() -> std::shared_ptr<Element> {
        return std::make_shared<NativeElement<T>>(constructor());
    });
    // The key holds the value's type, so the boxed value always converts.
    return element->template assert_as<T>();
}

} // namespace Quorvale::detail
