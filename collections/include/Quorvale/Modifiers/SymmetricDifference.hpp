#pragma once
// The elements whose key occurs in exactly one of the two inputs, the first element of
// each such key. A pass reads both inputs whole before it yields anything and gives them
// in the order of the hash set that holds them, not in input order.

#include <memory>
#include <utility>

#include "../detail/KeyedSetOperator.hpp"

namespace Quorvale::Modifiers {

template <class T, class TKey> class SymmetricDifference final : public detail::KeyedSetOperator<T, TKey> {
public:
    QUORVALE_TYPE("QuorvaleModifiersSymmetricDifference", Enumerable<T>)

    // Both inputs must be set; create() checks them. Without a hash or an equality the
    // key type's default applies.
    SymmetricDifference(std::shared_ptr<Enumerable<T>> first, std::shared_ptr<Enumerable<T>> second,
                        TransformDelegate<T, TKey> key_selector, HashDelegate<TKey> key_hasher = nullptr,
                        EqualityDelegate<TKey> key_equator = nullptr)
        : detail::KeyedSetOperator<T, TKey>(std::move(first), std::move(second), std::move(key_selector),
                                            std::move(key_hasher), std::move(key_equator))
    {
    }

    static std::shared_ptr<SymmetricDifference> create(std::shared_ptr<Enumerable<T>> first,
                                                       std::shared_ptr<Enumerable<T>> second,
                                                       TransformDelegate<T, TKey> key_selector,
                                                       HashDelegate<TKey> key_hasher = nullptr,
                                                       EqualityDelegate<TKey> key_equator = nullptr)
    {
        if (!SymmetricDifference::inputs_given("Quorvale::Modifiers::SymmetricDifference::create", first, second))
            return nullptr;
        return std::make_shared<SymmetricDifference>(std::move(first), std::move(second), std::move(key_selector),
                                                     std::move(key_hasher), std::move(key_equator));
    }

    // The elements of the first input go into a set that hashes and compares their keys;
    // the second input then adds the keys the set lacks and takes out those it has.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        auto self = shared_from(this);
        auto set = this->e1_->to_hash_set(
            [self](const T& element) { return self->key_hasher_(self->key_selector_(element)); },
            [self](const T& a, const T& b) {
                return self->key_equator_(self->key_selector_(a), self->key_selector_(b));
            });
        set->symmetric_except_with(this->e2_);
        return set->get_tracker();
    }
};

} // namespace Quorvale::Modifiers
