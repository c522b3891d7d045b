#pragma once
// The elements of the first input whose key the second input has. Duplicates within
// the first input are all kept, in its order. A pass reads the whole second input when it
// starts, then the first one kept element ahead of its consumer.

#include <memory>
#include <utility>

#include "../detail/KeyedSetOperator.hpp"

namespace Quorvale::Modifiers {

template <class T, class TKey> class Intersect final : public detail::KeyedSetOperator<T, TKey> {
public:
    QUORVALE_TYPE("QuorvaleModifiersIntersect", Enumerable<T>)

    // Both inputs must be set; create() checks them. Without a hash or an equality the
    // key type's default applies.
    Intersect(std::shared_ptr<Enumerable<T>> first, std::shared_ptr<Enumerable<T>> second,
              TransformDelegate<T, TKey> key_selector, HashDelegate<TKey> key_hasher = nullptr,
              EqualityDelegate<TKey> key_equator = nullptr)
        : detail::KeyedSetOperator<T, TKey>(std::move(first), std::move(second), std::move(key_selector),
                                            std::move(key_hasher), std::move(key_equator))
    {
    }

    static std::shared_ptr<Intersect> create(std::shared_ptr<Enumerable<T>> first,
                                             std::shared_ptr<Enumerable<T>> second,
                                             TransformDelegate<T, TKey> key_selector,
                                             HashDelegate<TKey> key_hasher = nullptr,
                                             EqualityDelegate<TKey> key_equator = nullptr)
    {
        if (!Intersect::inputs_given("Quorvale::Modifiers::Intersect::create", first, second))
            return nullptr;
        return std::make_shared<Intersect>(std::move(first), std::move(second), std::move(key_selector),
                                           std::move(key_hasher), std::move(key_equator));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override { return this->filter_by_second(true); }
};

} // namespace Quorvale::Modifiers
