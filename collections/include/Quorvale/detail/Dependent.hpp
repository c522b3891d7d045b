#pragma once
// Names a class through a template parameter, so that a member of a class template may use
// a class that is complete only where the member is instantiated.

namespace Quorvale::detail {

template <class Parameter, class X> struct Dependent {
    using type = X;
};

template <class Parameter, class X> using dependent_t = typename Dependent<Parameter, X>::type;

} // namespace Quorvale::detail
