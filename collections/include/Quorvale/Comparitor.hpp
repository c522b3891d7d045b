#pragma once
// One key of a multi-key ordering: a key selector, a comparison of keys and a direction.

#include <utility>

#include "Delegates.hpp"
#include "GenericComparitor.hpp"

namespace Quorvale {

template <class T, class TKey> class Comparitor final : public GenericComparitor<T> {
public:
    QUORVALE_TYPE("QuorvaleComparitor", GenericComparitor<T>)

    Comparitor(TransformDelegate<T, TKey> key_selector, CompareDelegate<TKey> key_comparitor, bool reversed)
        : reversed_(reversed), key_selector_(std::move(key_selector)), key_comparitor_(std::move(key_comparitor))
    {
    }

    // Keys are taken afresh for every comparison. Descending order is the key comparison
    // with its operands swapped, not a negated result, so equal keys still tie.
    int compare(const T& a, const T& b) override
    {
        if (reversed_) {
            TKey key_b = key_selector_(b);
            TKey key_a = key_selector_(a);
            return key_comparitor_(key_b, key_a);
        }
        TKey key_a = key_selector_(a);
        TKey key_b = key_selector_(b);
        return key_comparitor_(key_a, key_b);
    }

    bool get_reversed() const noexcept { return reversed_; }
    void set_reversed(bool reversed) noexcept { reversed_ = reversed; }
    const TransformDelegate<T, TKey>& get_key_selector() const noexcept { return key_selector_; }
    void set_key_selector(TransformDelegate<T, TKey> key_selector) { key_selector_ = std::move(key_selector); }
    const CompareDelegate<TKey>& get_key_comparitor() const noexcept { return key_comparitor_; }
    void set_key_comparitor(CompareDelegate<TKey> key_comparitor) { key_comparitor_ = std::move(key_comparitor); }

private:
    bool reversed_;
    TransformDelegate<T, TKey> key_selector_;
    CompareDelegate<TKey> key_comparitor_;
};

} // namespace Quorvale
