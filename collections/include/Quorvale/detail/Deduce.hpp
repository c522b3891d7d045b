#pragma once
// Type arguments of the sequence operations that may be given or left to be deduced
// from the callable: `select<double>(f)` and `select(f)` both work.

#include <memory>
#include <type_traits>

namespace Quorvale::detail {

// Stands for a type argument that the operation deduces.
struct Deduced {};

template <class Given, class F, class... Args> struct ResultOr {
    using type = Given;
};
template <class F, class... Args> struct ResultOr<Deduced, F, Args...> {
    using type = std::decay_t<std::invoke_result_t<F&, const Args&...>>;
};

// `Given`, or what F gives for arguments of types Args when Given is Deduced.
template <class Given, class F, class... Args> using result_or_t = typename ResultOr<Given, F, Args...>::type;

// The element type of the sequence class S (an Enumerable or a class derived from one).
template <class S> using sequence_element_t = typename S::element_type;

template <class Given, class F, class... Args> struct ManyResultOr {
    using type = Given;
};
template <class F, class... Args> struct ManyResultOr<Deduced, F, Args...> {
    using type = sequence_element_t<typename std::decay_t<std::invoke_result_t<F&, const Args&...>>::element_type>;
};

// `Given`, or the element type of the sequences (held by shared pointers) that F gives.
template <class Given, class F, class... Args> using many_result_or_t = typename ManyResultOr<Given, F, Args...>::type;

} // namespace Quorvale::detail
