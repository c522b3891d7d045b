#pragma once
// The typed view over a sequence of attempt records: the outcomes of fallible steps. Its
// lazy operators work on the successful values and keep every failure in its place; its
// collectors and queries read the records in order and throw the first failure they
// meet, exactly as it was thrown, reading nothing after it.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "../Attempt.hpp"
#include "../DataStructures/Buffer.hpp"
#include "../DataStructures/Dictionary.hpp"
#include "../DataStructures/HashSet.hpp"
#include "../DataStructures/ImmutableBuffer.hpp"
#include "../DataStructures/Series.hpp"
#include "../DataStructures/Vector.hpp"
#include "../ElementSeries.hpp"
#include "../Log.hpp"
#include "../NativeElement.hpp"
#include "../Operators/Equality.hpp"
#include "../SelectionContext.hpp"
#include "../StickyProxyPromotion.hpp"
#include "../detail/Deduce.hpp"
#include "../detail/ElementTraits.hpp"

namespace Quorvale {

template <class T> class Attempts : public StickyProxyPromotion<Attempts<T>, Attempt<T>> {
public:
    using Record = Attempt<T>;
    using Records = std::shared_ptr<Enumerable<Record>>;

    QUORVALE_TYPE("QuorvaleAttempts", StickyProxyPromotion<Attempts<T>, Attempt<T>>)

    // An unwrapped view, as promotion creates it; wrap() gives it its records.
    Attempts() = default;
    // A view over `records`.
    explicit Attempts(Records records) { present(std::move(records)); }

    bool can_wrap(const Type& elements) override { return elements.is_a(type_of<Record>()); }

    // Presents `enumerable`, a sequence of records, and gives the view itself. The results
    // and errors keep reading it even if the inner sequence is replaced later.
    std::shared_ptr<Object> wrap(const std::shared_ptr<Object>& enumerable) override
    {
        auto records = std::dynamic_pointer_cast<Enumerable<Record>>(enumerable);
        if (!detail::require(records != nullptr, "Quorvale::Attempts::wrap", "enumerable != NULL"))
            return nullptr;
        present(std::move(records));
        return this->passthrough();
    }

    // A new view over `enumerable`: what the type-keeping operators give.
    std::shared_ptr<Attempts> adhere(Records enumerable) override
    {
        if (!detail::require(enumerable != nullptr, "Quorvale::Attempts::adhere", "enumerable != NULL"))
            return nullptr;
        return std::make_shared<Attempts>(std::move(enumerable));
    }

    // Lazily, the values of the successful records; null until wrapped.
    std::shared_ptr<Enumerable<T>> get_results()
    {
        if (!records_)
            return nullptr;
        return records_->where([](const Record& record) { return record.success(); })
            ->template select<T>([](const Record& record) { return *record.result(); });
    }

    // Lazily, the failures of the failed records, each exactly as it was thrown; null
    // until wrapped.
    std::shared_ptr<Enumerable<std::exception_ptr>> get_errors()
    {
        if (!records_)
            return nullptr;
        return records_->where([](const Record& record) { return !record.success(); })
            ->template select<std::exception_ptr>([](const Record& record) { return record.error(); });
    }

    // The type of the successful values.
    const Type& get_attempt_element_type() const { return type_of<T>(); }

    // Collectors and queries. Each reads the records once, in order, and throws the
    // failure of the first failed record, reading nothing after it. They hide the
    // sequence operations of the same names, which as_enumerable() still reaches and
    // which read the records themselves.

    // Calls `handler` on each value until it answers false; true when every record was read.
    bool iterate_if(const PredicateDelegate<T>& handler)
    {
        std::exception_ptr failure;
        const bool finished = Proxy<Record>::iterate_if([&](const Record& record) {
            if (!record.success()) {
                failure = record.error();
                return false;
            }
            return handler(*record.result());
        });
        if (failure)
            std::rethrow_exception(failure);
        return finished;
    }

    void iterate(const ItemDelegate<T>& handler)
    {
        iterate_if([&](const T& value) {
            handler(value);
            return true;
        });
    }

    std::shared_ptr<DataStructures::Series<T>> to_series()
    {
        auto series = std::make_shared<DataStructures::Series<T>>();
        iterate([&](const T& value) { series->add(value); });
        return series;
    }

    std::shared_ptr<DataStructures::Vector<T>> to_vector()
    {
        auto vector = std::make_shared<DataStructures::Vector<T>>();
        iterate([&](const T& value) { vector->add(value); });
        return vector;
    }

    // A template, so that it hides the sequence's virtual to_array (which gives the
    // records) instead of clashing with it.
    template <class = void> std::vector<T> to_array()
    {
        std::vector<T> values;
        iterate([&](const T& value) { values.push_back(value); });
        return values;
    }

    std::shared_ptr<DataStructures::ImmutableBuffer<T>> to_immutable_buffer()
    {
        return std::make_shared<DataStructures::ImmutableBuffer<T>>(to_array());
    }

    std::shared_ptr<DataStructures::Buffer<T>> to_buffer()
    {
        return std::make_shared<DataStructures::Buffer<T>>(to_array());
    }

    // A hash set of the values; without hash or equality the defaults of T apply.
    std::shared_ptr<Set<T>> to_set(HashDelegate<T> hash = nullptr, EqualityDelegate<T> equality = nullptr)
    {
        auto set = std::make_shared<DataStructures::HashSet<T>>(std::move(hash), std::move(equality));
        iterate([&](const T& value) { set->add(value); });
        return set;
    }

    // Each value under the key `key_selector` gives it; a later equal key replaces the
    // earlier entry.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<DataStructures::Dictionary<Key, T>> to_dictionary(Selector key_selector,
                                                                      HashDelegate<Key> key_hash = nullptr,
                                                                      EqualityDelegate<Key> key_equality = nullptr)
    {
        auto dictionary =
            std::make_shared<DataStructures::Dictionary<Key, T>>(std::move(key_hash), std::move(key_equality));
        iterate([&](const T& value) { dictionary->set(key_selector(value), value); });
        return dictionary;
    }

    // value_selector(value) under the key key_selector(value); a later equal key replaces
    // the earlier entry.
    template <class TKey = detail::Deduced, class TValue = detail::Deduced, class KeySelector, class ValueSelector,
              class Key = detail::result_or_t<TKey, KeySelector, T>,
              class Value = detail::result_or_t<TValue, ValueSelector, T>>
    std::shared_ptr<DataStructures::Dictionary<Key, Value>>
    select_to_dictionary(KeySelector key_selector, ValueSelector value_selector, HashDelegate<Key> key_hash = nullptr,
                         EqualityDelegate<Key> key_equality = nullptr)
    {
        auto dictionary =
            std::make_shared<DataStructures::Dictionary<Key, Value>>(std::move(key_hash), std::move(key_equality));
        iterate([&](const T& value) { dictionary->set(key_selector(value), value_selector(value)); });
        return dictionary;
    }

    // The values as dynamic elements: elements themselves, other values in native elements.
    std::shared_ptr<Elements> to_elements()
    {
        auto series = std::make_shared<ElementSeries>();
        iterate([&](const T& value) {
            if constexpr (detail::object_implements_v<T, Element>)
                series->add(value);
            else
                series->add(std::make_shared<NativeElement<T>>(value));
        });
        return series;
    }

    // The values as objects; SequenceError INVALID_TYPE when T is not an object type.
    std::vector<std::shared_ptr<Object>> to_object_array() { return to_vector()->to_object_array(); }

    // The fold of the values from `initial`, called as (accumulator, value).
    template <class TOut, class F> TOut aggregate(TOut initial, F aggregate_func)
    {
        TOut accumulator = std::move(initial);
        iterate([&](const T& value) { accumulator = aggregate_func(accumulator, value); });
        return accumulator;
    }

    // The first value with the largest key; nothing for a view without values.
    std::optional<T> max(const TransformDelegate<T, int32_t>& int_delegate)
    {
        return extreme(int_delegate, [](int32_t key, int32_t current) { return key > current; });
    }

    // The first value with the smallest key; nothing for a view without values.
    std::optional<T> min(const TransformDelegate<T, int32_t>& int_delegate)
    {
        return extreme(int_delegate, [](int32_t key, int32_t current) { return key < current; });
    }

    // Whether a value matches (without a predicate: whether there is one); stops at the first.
    bool any(const PredicateDelegate<T>& predicate = nullptr)
    {
        bool found = false;
        iterate_if([&](const T& value) {
            found = !predicate || predicate(value);
            return !found;
        });
        return found;
    }

    // Whether every value matches; true for a view without values.
    bool all(const PredicateDelegate<T>& predicate)
    {
        if (!detail::require(static_cast<bool>(predicate), "Quorvale::Attempts::all", "predicate != NULL"))
            return false;
        return !any([&](const T& value) { return !predicate(value); });
    }

    // Whether no value matches (without a predicate: whether there is no value).
    bool no(const PredicateDelegate<T>& predicate = nullptr) { return !any(predicate); }

    // Whether a value equals `item` under the default equality of T (texts by content).
    bool contains(const T& item)
    {
        const Operators::Equality<T> equal;
        return any([&](const T& value) { return equal(value, item); });
    }

    // Whether no record failed; stops at the first failure and throws nothing.
    bool fully_successful()
    {
        return Enumerable<Record>::all([](const Record& record) { return record.success(); });
    }

    // Lazy operators. Each gives a new view over a new operator on the records, reads
    // nothing now, and keeps every failure in its place.

    // The failures, and the successes whose value satisfies `predicate`.
    std::shared_ptr<Attempts> where(PredicateDelegate<T> predicate)
    {
        auto source = records("Quorvale::Attempts::where");
        if (!source)
            return nullptr;
        return adhere(source->where([predicate = std::move(predicate)](const Record& record) {
            return !record.success() || predicate(*record.result());
        }));
    }

    // transform(value) for each value.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Attempts<detail::result_or_t<TOut, F, T>>> select(F transform)
    {
        using Out = detail::result_or_t<TOut, F, T>;
        auto source = records("Quorvale::Attempts::select");
        if (!source)
            return nullptr;
        return std::make_shared<Attempts<Out>>(
            source->template select<Attempt<Out>>([transform = std::move(transform)](const Record& record) mutable {
                if (!record.success())
                    return Attempt<Out>::unsuccessful(record.error());
                return Attempt<Out>::successful(transform(*record.result()));
            }));
    }

    // Each value converted to TOut as the sequence's cast converts: object pointers by a
    // checked downcast, other values by conversion.
    template <class TOut> std::shared_ptr<Attempts<TOut>> cast()
    {
        return select<TOut>([](const T& value) -> TOut {
            if constexpr (std::is_convertible_v<const T&, TOut>)
                return value;
            else if constexpr (detail::is_shared_ptr_v<T> && detail::is_shared_ptr_v<TOut>)
                return std::dynamic_pointer_cast<detail::pointee_t<TOut>>(value);
            else
                return static_cast<TOut>(value);
        });
    }

    // A selection context of each value and transform(value).
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Attempts<SelectionContext<T, detail::result_or_t<TOut, F, T>>>> contextualised_select(F transform)
    {
        using Context = SelectionContext<T, detail::result_or_t<TOut, F, T>>;
        return select<Context>(
            [transform = std::move(transform)](const T& value) mutable { return Context{value, transform(value)}; });
    }

    // A success for each element of the sequence transform(value) gives, in order; one
    // failure for each failure.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Attempts<detail::many_result_or_t<TOut, F, T>>> select_many(F transform)
    {
        using Out = detail::many_result_or_t<TOut, F, T>;
        using Many = std::shared_ptr<Enumerable<Attempt<Out>>>;
        auto source = records("Quorvale::Attempts::select_many");
        if (!source)
            return nullptr;
        return std::make_shared<Attempts<Out>>(source->template select_many<Attempt<Out>>(
            [transform = std::move(transform)](const Record& record) mutable -> Many {
                if (!record.success())
                    return detail::failure_only<Out>(record.error());
                std::shared_ptr<Enumerable<Out>> values = transform(*record.result());
                return values->template select<Attempt<Out>>(
                    [](const Out& value) { return Attempt<Out>::successful(value); });
            }));
    }

    // The value `transform` writes for each value it keeps (answers true for); every failure.
    template <class TOut> std::shared_ptr<Attempts<TOut>> select_where(FilterTransformDelegate<T, TOut> transform)
    {
        using Kept = std::optional<Attempt<TOut>>;
        auto source = records("Quorvale::Attempts::select_where");
        if (!source)
            return nullptr;
        auto kept = source->template select_where<Kept>(
            [transform = std::move(transform)](const Record& record, Kept& out) {
                if (!record.success()) {
                    out.emplace(Attempt<TOut>::unsuccessful(record.error()));
                    return true;
                }
                TOut value{};
                if (!transform(*record.result(), value))
                    return false;
                out.emplace(Attempt<TOut>::successful(std::move(value)));
                return true;
            });
        return std::make_shared<Attempts<TOut>>(
            kept->template select<Attempt<TOut>>([](const Kept& attempt) { return *attempt; }));
    }

    // An attempt of transform(value) for each value: its result, or what it threw.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Attempts<detail::result_or_t<TOut, F, T>>> attempt_select(F transform)
    {
        using Out = detail::result_or_t<TOut, F, T>;
        auto source = records("Quorvale::Attempts::attempt_select");
        if (!source)
            return nullptr;
        return std::make_shared<Attempts<Out>>(
            source->template select<Attempt<Out>>([transform = std::move(transform)](const Record& record) mutable {
                if (!record.success())
                    return Attempt<Out>::unsuccessful(record.error());
                return Attempt<Out>([&]() -> Out { return transform(*record.result()); });
            }));
    }

    // The records of the sequence of Attempt<TOut> that transform(value) gives, in order;
    // one failure where the transform threw, and for each failure.
    template <class TOut, class F> std::shared_ptr<Attempts<TOut>> attempt_select_nested(F transform)
    {
        using Many = std::shared_ptr<Enumerable<Attempt<TOut>>>;
        auto source = records("Quorvale::Attempts::attempt_select_nested");
        if (!source)
            return nullptr;
        return std::make_shared<Attempts<TOut>>(source->template select_many<Attempt<TOut>>(
            [transform = std::move(transform)](const Record& record) mutable -> Many {
                if (!record.success())
                    return detail::failure_only<TOut>(record.error());
                return detail::nested_records<TOut>(Attempt<Many>([&]() -> Many { return transform(*record.result()); }));
            }));
    }

    // An attempt of mapper->materialise(value) for each value: the native value it stands
    // for, or what the mapper threw; one failure for each failure.
    template <class M> std::shared_ptr<Attempts<typename M::native_type>> attempt_map_with(std::shared_ptr<M> mapper)
    {
        using Native = typename M::native_type;
        if (!detail::require(mapper != nullptr, "Quorvale::Attempts::attempt_map_with", "mapper != NULL"))
            return nullptr;
        return attempt_select<Native>(
            [mapper = std::move(mapper)](const T& value) { return mapper->materialise(value); });
    }

private:
    void present(Records records)
    {
        this->set_inner(records);
        records_ = std::move(records);
    }

    // What the operators read: the inner sequence at the time of the call; null, after the
    // critical a call on no sequence logs, while the view presents nothing.
    Records records(const char* function)
    {
        Records inner = this->operator_input();
        detail::require(inner != nullptr, function, "self != NULL");
        return inner;
    }

    template <class Better> std::optional<T> extreme(const TransformDelegate<T, int32_t>& key_of, Better better)
    {
        std::optional<T> current;
        int32_t current_key = 0;
        iterate([&](const T& value) {
            const int32_t key = key_of(value);
            if (!current || better(key, current_key)) {
                current = value;
                current_key = key;
            }
        });
        return current;
    }

    // The records given to wrap(), which the results and errors read.
    Records records_;
};

} // namespace Quorvale
