#pragma once
// Typed views, sealing and caching of the sequence type.

#include <type_traits>

#include "../Enumerable.hpp"
#include "../Log.hpp"
#include "../Errors.hpp"
#include "../DataStructures/Vector.hpp"
#include "../Modifiers/Cache.hpp"
#include "../Modifiers/Sealed.hpp"
#include "../Promotion.hpp"
#include "../PromotionRegistry.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale {

namespace detail {

// Whether a sequence of T is presented to the view V through an upcast: T points to a
// class derived from the class that V's elements point to (property dictionaries to a
// view of Properties).
template <class T, class V> constexpr bool presents_upcast()
{
    if constexpr (is_shared_ptr_v<T> && requires { typename V::element_type; }) {
        using Wanted = typename V::element_type;
        if constexpr (is_shared_ptr_v<Wanted> && !std::is_same_v<T, Wanted>)
            return std::is_base_of_v<std::remove_cv_t<pointee_t<Wanted>>, std::remove_cv_t<pointee_t<T>>>;
    }
    return false;
}

} // namespace detail

template <class T> template <class V> std::shared_ptr<V> Enumerable<T>::promote_to()
{
    auto source = operator_input();
    if (!detail::require(source != nullptr, "Quorvale::Enumerable::promote_to", "self != NULL"))
        return nullptr;
    if (auto* already = dynamic_cast<V*>(source.get()))
        return std::shared_ptr<V>(source, already);

    const Type* type = &type_of<V>();
    PromotionFactory create;
    if (auto entry = resolve_promotion(*type)) {
        type = entry->type;
        create = std::move(entry->create);
    } else if constexpr (std::is_default_constructible_v<V> && !std::is_abstract_v<V> &&
                         std::is_base_of_v<Object, V>) {
        create = [] { return std::static_pointer_cast<Object>(std::make_shared<V>()); };
    }
    if (!create)
        throw PromotionError(PromotionError::Code::INVALID_PROMOTION_TYPE,
                             "Promotion type " + type->name() + " is not instansiatable.");

    auto instance = create();
    auto* promotion = dynamic_cast<Promotion*>(instance.get());
    if (!promotion)
        throw PromotionError(PromotionError::Code::INVALID_PROMOTION_TYPE,
                             "Promotion type " + type->name() + " does not implement Quorvale.Promotion.");
    const Type& elements = source->get_element_type();
    std::shared_ptr<Object> presented = source;
    if constexpr (detail::presents_upcast<T, V>()) {
        using Wanted = typename V::element_type;
        presented = source->template select<Wanted>([](const T& item) -> Wanted { return item; });
    }
    auto view = promotion->can_wrap(elements) ? std::dynamic_pointer_cast<V>(promotion->wrap(presented)) : nullptr;
    if (!view)
        throw PromotionError(PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE,
                             "Enumerable has an element type of " + elements.name() +
                                 " which cannot be wrapped by " + type->name());
    return view;
}

template <class T> template <class V> std::shared_ptr<V> Enumerable<T>::assert_promotion()
{
    // A forwarding sequence promotes its inner sequence, which the log line names.
    auto source = operator_input();
    if (!detail::require(source != nullptr, "Quorvale::Enumerable::assert_promotion", "self != NULL"))
        return nullptr;
    try {
        return source->template promote_to<V>();
    } catch (const PromotionError& error) {
        detail::promotion_failed(source->get_type(), type_of<V>(), error);
    }
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::seal()
{
    // A sealed view forwards, so sealing one seals its source again.
    return Modifiers::Sealed<T>::create(operator_input());
}

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::cache()
{
    // A forwarding sequence answers as its inner sequence: a grouping over a cache gives
    // that cache.
    auto source = operator_input();
    if (dynamic_cast<Modifiers::Cache<T>*>(source.get()))
        return source;
    return Modifiers::Cache<T>::create(std::move(source));
}

} // namespace Quorvale
