#pragma once
// Values built once per process: the first request for a key runs the constructor, every
// later one gives a copy of that same value (for an object, the same object). Values are
// kept until the process ends, so keys should be few, such as call sites.
//
// Safe from several threads: a request for a value that another thread is building waits
// for it, so each value is built once. A constructor may ask for other values, but one
// that asks for its own (directly or through others) fails with std::logic_error.

#include "detail/Deduce.hpp"
#include "detail/OnceCache.hpp"

namespace Quorvale {

// The value of type T cached under `location`, built by `constructor` on the first request
// for that location and T. The same location with another T is another value.
template <class T = detail::Deduced, class F> detail::result_or_t<T, F> keyed_once(int location, F constructor)
{
    using Value = detail::result_or_t<T, F>;
    return detail::cached_once<Value>(detail::OnceKey::at_location<Value>(location), constructor);
}

// The value of type T built by `constructor`, which is also its key: its type (each lambda
// expression has its own) and, for a plain function, its address. Two closures of one
// lambda share the value that the first of them built.
template <class T = detail::Deduced, class F> detail::result_or_t<T, F> once(F constructor)
{
    using Value = detail::result_or_t<T, F>;
    return detail::cached_once<Value>(detail::OnceKey::of_callable<Value>(constructor), constructor);
}

} // namespace Quorvale
