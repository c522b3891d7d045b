#pragma once
// What the four set operators share: two inputs, a key selector and the hash and
// equality of the keys (the key type's defaults where none is given). Element keys are
// hashed and compared, never the elements themselves. No count is known without a pass.

#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../Operators/Equality.hpp"
#include "../Operators/Hash.hpp"
#include "ElementDefaults.hpp"
#include "HashAgreement.hpp"
#include "KeySet.hpp"

namespace Quorvale::detail {

template <class T, class TKey> class KeyedSetOperator : public Enumerable<T> {
public:
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer(*this, EnumerableCategory::COMPUTED, {e1_->get_info(), e2_->get_info()});
    }

protected:
    KeyedSetOperator(std::shared_ptr<Enumerable<T>> first, std::shared_ptr<Enumerable<T>> second,
                     TransformDelegate<T, TKey> key_selector, HashDelegate<TKey> key_hasher,
                     EqualityDelegate<TKey> key_equator)
        : e1_(std::move(first)), e2_(std::move(second)), key_selector_(std::move(key_selector)),
          default_keys_(!key_hasher && !key_equator && DefaultHashAgrees<TKey>),
          key_hasher_(hash_or_default(key_hasher)),
          key_equator_(key_equator ? std::move(key_equator) : Operators::equality<TKey>())
    {
    }

    // The checks of every set operator's create(), first input first.
    static bool inputs_given(const char* function, const std::shared_ptr<Enumerable<T>>& first,
                             const std::shared_ptr<Enumerable<T>>& second)
    {
        return require(first != nullptr, function, "first != NULL")
            && require(second != nullptr, function, "second != NULL");
    }

    // make_pass(a new, empty key set): over the key type's own hash and equality when none
    // was given and they agree, so the common case calls no delegate; else over the
    // delegates.
    template <class MakePass> std::unique_ptr<Tracker<T>> with_key_set(MakePass make_pass)
    {
        if constexpr (DefaultHashAgrees<TKey>) {
            if (default_keys_)
                return make_pass(std::make_unique<KeySet<TKey, Operators::Hash<TKey>, Operators::Equality<TKey>>>());
        }
        return make_pass(std::make_unique<KeySet<TKey>>(key_hasher_, key_equator_));
    }

    // A pass over the first input that keeps the elements whose key the second input has
    // (`keep_found`) or has not. The second input is read whole before the pass starts; the
    // first is read one kept element ahead.
    std::unique_ptr<Tracker<T>> filter_by_second(bool keep_found)
    {
        auto first = e1_->get_tracker();
        return with_key_set([&](auto keys) -> std::unique_ptr<Tracker<T>> {
            e2_->iterate([&](const T& element) { keys->add(key_selector_(element)); });
            return make_advance_tracker([self = shared_from(this), first = std::move(first), keys = std::move(keys),
                                         keep_found]() mutable -> std::optional<T> {
                while (first->has_next()) {
                    T element = first->get_next();
                    if (keys->has(self->key_selector_(element)) == keep_found)
                        return element;
                }
                return std::nullopt;
            });
        });
    }

    std::shared_ptr<Enumerable<T>> e1_;
    std::shared_ptr<Enumerable<T>> e2_;
    TransformDelegate<T, TKey> key_selector_;
    bool default_keys_;
    HashDelegate<TKey> key_hasher_;
    EqualityDelegate<TKey> key_equator_;
};

} // namespace Quorvale::detail
