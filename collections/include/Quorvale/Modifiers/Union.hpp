#pragma once
// The elements of the first input and then of the second whose key has not come earlier
// in the pass: the first element of each key wins, duplicates within one input are
// dropped too. Each input is read lazily, one element ahead of the consumer.

#include <memory>
#include <optional>
#include <utility>

#include "../detail/KeyedSetOperator.hpp"

namespace Quorvale::Modifiers {

template <class T, class TKey> class Union final : public detail::KeyedSetOperator<T, TKey> {
public:
    QUORVALE_TYPE("QuorvaleModifiersUnion", Enumerable<T>)

    // Both inputs must be set; create() checks them. Without a hash or an equality the
    // key type's default applies.
    Union(std::shared_ptr<Enumerable<T>> first, std::shared_ptr<Enumerable<T>> second,
          TransformDelegate<T, TKey> key_selector, HashDelegate<TKey> key_hasher = nullptr,
          EqualityDelegate<TKey> key_equator = nullptr)
        : detail::KeyedSetOperator<T, TKey>(std::move(first), std::move(second), std::move(key_selector),
                                            std::move(key_hasher), std::move(key_equator))
    {
    }

    static std::shared_ptr<Union> create(std::shared_ptr<Enumerable<T>> first, std::shared_ptr<Enumerable<T>> second,
                                         TransformDelegate<T, TKey> key_selector,
                                         HashDelegate<TKey> key_hasher = nullptr,
                                         EqualityDelegate<TKey> key_equator = nullptr)
    {
        if (!Union::inputs_given("Quorvale::Modifiers::Union::create", first, second))
            return nullptr;
        return std::make_shared<Union>(std::move(first), std::move(second), std::move(key_selector),
                                       std::move(key_hasher), std::move(key_equator));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        auto first = this->e1_->get_tracker();
        auto second = this->e2_->get_tracker();
        return this->with_key_set([&](auto touched) -> std::unique_ptr<Tracker<T>> {
            return make_advance_tracker([self = shared_from(this), first = std::move(first), second = std::move(second),
                                         touched = std::move(touched)]() mutable -> std::optional<T> {
                for (;;) {
                    Tracker<T>* input = first->has_next() ? first.get() : second->has_next() ? second.get() : nullptr;
                    if (!input)
                        return std::nullopt;
                    T element = input->get_next();
                    if (touched->add(self->key_selector_(element)))
                        return element;
                }
            });
        });
    }
};

} // namespace Quorvale::Modifiers
