#pragma once
// The builder of a multi-key ordering of elements of type T: the first key with order_by
// or order_descending, further ones with then_by or then_by_descending on what they give.
// build_comparitor turns the keys into one comparison: the first key that does not tie
// decides.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Comparitor.hpp"
#include "Delegates.hpp"
#include "GenericComparitor.hpp"
#include "Object.hpp"
#include "Operators/Comparison.hpp"
#include "ThenOrderConfiguration.hpp"
#include "detail/Deduce.hpp"

namespace Quorvale {

template <class T> class OrderConfiguration final : public Object {
public:
    QUORVALE_TYPE("QuorvaleOrderConfiguration", Object)

    using Comparitors = std::vector<std::shared_ptr<GenericComparitor<T>>>;

    // Adds an ascending key; without `key_comparitor` the default comparison of the key
    // type. Called again, it adds a further key rather than starting over.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<ThenOrderConfiguration<T>>
    order_by(Selector key_selector, std::type_identity_t<CompareDelegate<Key>> key_comparitor = nullptr)
    {
        add_comparitor<Key>(std::move(key_selector), std::move(key_comparitor), false);
        return std::make_shared<ThenOrderConfiguration<T>>(shared_from(this));
    }

    // Adds a descending key.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<ThenOrderConfiguration<T>>
    order_descending(Selector key_selector, std::type_identity_t<CompareDelegate<Key>> key_comparitor = nullptr)
    {
        add_comparitor<Key>(std::move(key_selector), std::move(key_comparitor), true);
        return std::make_shared<ThenOrderConfiguration<T>>(shared_from(this));
    }

    // The step common to every key: appends a comparitor of the key.
    template <class TKey>
    void add_comparitor(TransformDelegate<T, TKey> key_selector, CompareDelegate<TKey> key_comparitor, bool reversed)
    {
        if (!key_comparitor)
            key_comparitor = Operators::comparison<TKey>();
        comparitors_.push_back(
            std::make_shared<Comparitor<T, TKey>>(std::move(key_selector), std::move(key_comparitor), reversed));
    }

    // One comparison over a snapshot of the keys: keys added afterwards do not change it.
    // With no keys every pair ties.
    CompareDelegate<T> build_comparitor()
    {
        return [self = shared_from(this), snapshot = comparitors_](const T& a, const T& b) {
            for (const auto& comparitor : snapshot) {
                if (int result = comparitor->compare(a, b); result != 0)
                    return result;
            }
            return 0;
        };
    }

    // The keys in declaration order.
    const Comparitors& comparitors() const noexcept { return comparitors_; }

private:
    Comparitors comparitors_;
};

} // namespace Quorvale
