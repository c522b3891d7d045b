#pragma once
// What the first key of an ordering configuration gives back: further keys, each
// consulted only when the keys before it tie. Calls chain.

#include <memory>
#include <type_traits>
#include <utility>

#include "Delegates.hpp"
#include "Log.hpp"
#include "Object.hpp"
#include "detail/Deduce.hpp"

namespace Quorvale {

template <class T> class ThenOrderConfiguration final : public Object {
public:
    QUORVALE_TYPE("QuorvaleThenOrderConfiguration", Object)

    // `config` must be set; create() checks it.
    explicit ThenOrderConfiguration(std::shared_ptr<OrderConfiguration<T>> config) : config_(std::move(config)) {}

    static std::shared_ptr<ThenOrderConfiguration> create(std::shared_ptr<OrderConfiguration<T>> config)
    {
        if (!detail::require(config != nullptr, "Quorvale::ThenOrderConfiguration::create", "config != NULL"))
            return nullptr;
        return std::make_shared<ThenOrderConfiguration>(std::move(config));
    }

    // Adds an ascending key; without `key_comparitor` the default comparison of the key type.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<ThenOrderConfiguration> then_by(Selector key_selector,
                                                    std::type_identity_t<CompareDelegate<Key>> key_comparitor = nullptr)
    {
        config_->template add_comparitor<Key>(std::move(key_selector), std::move(key_comparitor), false);
        return shared_from(this);
    }

    // Adds a descending key.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<ThenOrderConfiguration>
    then_by_descending(Selector key_selector, std::type_identity_t<CompareDelegate<Key>> key_comparitor = nullptr)
    {
        config_->template add_comparitor<Key>(std::move(key_selector), std::move(key_comparitor), true);
        return shared_from(this);
    }

private:
    std::shared_ptr<OrderConfiguration<T>> config_;
};

} // namespace Quorvale
