/*
 * Each type-keeping operator follows one path. plain() reaches the receiver as an Enumerable<T>,
 * the plain operation of the same name runs there with the same arguments, and keep() hands its
 * result to adhere(). The operations that take a second sequence check it first; when it is null
 * they return a null TResult without running the plain operation or calling adhere(). debug_type()
 * differs: it writes at once and returns passthrough(). Sticky keeps no state of its own. It works
 * only inside an object that is also an Enumerable<T>, since every call goes through that base.
 */
#pragma once
// Type-keeping operators: the operations of the sequence type that give a sequence of T,
// answered with the implementer's own kind of sequence (TResult). Each runs the plain
// operation and hands its result to adhere(), which the implementer supplies.
//
// Sticky does not derive from Enumerable (a same-signature virtual with another return
// type cannot be overridden), so an implementer, which is also an Enumerable<T>, brings
// these names into its own scope with QUORVALE_STICKY_OPERATIONS; as_enumerable() still
// reaches the plain ones.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Enumerable.hpp"

namespace Quorvale {

// TResult is the class each operator returns. T is the element type of the Enumerable<T> that the
// same object must also be, or plain() cannot reach it.
template <class TResult, class T> class Sticky {
public:
    // The virtual destructor makes Sticky polymorphic, which the dynamic_cast in plain() needs to
    // cross from this base to the Enumerable<T> base of the same object.
    virtual ~Sticky() = default;

    // The implementer's own kind of sequence presenting `enumerable`.
    virtual std::shared_ptr<TResult> adhere(std::shared_ptr<Enumerable<T>> enumerable) = 0;

    // The receiver is looked up anew on every call, so the plain operation sees the object as it
    // is at that moment, including any overrides its Enumerable<T> side has.
    std::shared_ptr<TResult> where(PredicateDelegate<T> predicate) { return keep(plain().where(std::move(predicate))); }
    std::shared_ptr<TResult> from(PredicateDelegate<T> predicate) { return keep(plain().from(std::move(predicate))); }
    std::shared_ptr<TResult> until(PredicateDelegate<T> predicate) { return keep(plain().until(std::move(predicate))); }
    std::shared_ptr<TResult> sort(CompareDelegate<T> compare) { return keep(plain().sort(std::move(compare))); }
    // TKey stays at detail::Deduced unless the caller names a key type. Key is then computed from
    // it and the selector, and comparitor is written with std::type_identity_t so that it takes no
    // part in deduction: a nullptr or a lambda passed for it cannot clash with the Key the
    // selector gives.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<TResult> order_by(Selector key_selector,
                                      std::type_identity_t<CompareDelegate<Key>> comparitor = nullptr)
    {
        // The template keyword is required because plain() depends on T. Passing TKey on
        // unchanged, Deduced or explicit, lets the plain operation work out the same Key that this
        // signature did.
        return keep(plain().template order_by<TKey>(std::move(key_selector), std::move(comparitor)));
    }
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<TResult> order_by_descending(Selector key_selector,
                                                 std::type_identity_t<CompareDelegate<Key>> comparitor = nullptr)
    {
        return keep(plain().template order_by_descending<TKey>(std::move(key_selector), std::move(comparitor)));
    }
    std::shared_ptr<TResult> order_by_complex(const ItemDelegate<std::shared_ptr<OrderConfiguration<T>>>& config)
    {
        return keep(plain().order_by_complex(config));
    }
    // concat, interleave and the set operations below check `other` here so that a null second
    // sequence never reaches the plain operation, and no result is built or adhered.
    std::shared_ptr<TResult> concat(std::shared_ptr<Enumerable<T>> other)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::concat", "other != NULL"))
            return nullptr;
        return keep(plain().concat(std::move(other)));
    }
    // Counts are passed on unchecked. What zero or a count beyond the length gives is decided by
    // the plain operation, not here.
    std::shared_ptr<TResult> take(uint32_t count) { return keep(plain().take(count)); }
    std::shared_ptr<TResult> skip(uint32_t count) { return keep(plain().skip(count)); }
    std::shared_ptr<TResult> skip_last(uint32_t count) { return keep(plain().skip_last(count)); }
    std::shared_ptr<TResult> take_last(uint32_t count) { return keep(plain().take_last(count)); }
    std::shared_ptr<TResult> reverse() { return keep(plain().reverse()); }
    std::shared_ptr<TResult> prefix_with(const T& item, uint32_t times) { return keep(plain().prefix_with(item, times)); }
    std::shared_ptr<TResult> suffix_with(const T& item, uint32_t times) { return keep(plain().suffix_with(item, times)); }
    std::shared_ptr<TResult> pad_end(uint32_t minimum_length, const T& pad_item)
    {
        return keep(plain().pad_end(minimum_length, pad_item));
    }
    std::shared_ptr<TResult> pad_start(uint32_t minimum_length, const T& pad_item)
    {
        return keep(plain().pad_start(minimum_length, pad_item));
    }
    // seal() and cache() return the implementer's kind over the sealed or cached sequence, so what
    // the caller can reach of it is whatever adhere() exposes.
    std::shared_ptr<TResult> seal() { return keep(plain().seal()); }
    std::shared_ptr<TResult> cache() { return keep(plain().cache()); }
    // The handler is kept as given: what it refers to must outlive the passes.
    std::shared_ptr<TResult> act(const ItemDelegate<T>& handler) { return keep(plain().act(handler)); }
    // The trace of the receiver in the implementer's kind: lines appear as that is read.
    std::shared_ptr<TResult> debug_trace(const std::string& additional_message, StringifyDelegate<T> stringifier = nullptr,
                                         DebugOutputDelegate output_func = nullptr, bool formatting = true)
    {
        return keep(plain().debug_trace(additional_message, std::move(stringifier), std::move(output_func), formatting));
    }
    // Writes the receiver's description at once and gives passthrough(), so that the call
    // can stand inside a chain.
    std::shared_ptr<TResult> debug_type(const std::string& additional_message,
                                        const DebugOutputDelegate& output_func = nullptr, bool formatting = true)
    {
        // The description is written here, before any element is read, unlike debug_trace, whose
        // lines come only as the result is traversed. Whatever the plain call returns is
        // discarded.
        plain().debug_type(additional_message, output_func, formatting);
        // passthrough() is virtual, so an implementer that overrides it gives back the receiver
        // itself rather than a fresh TResult built through adhere().
        return passthrough();
    }
    // The receiver in the implementer's kind: adhere() of the receiver, which a view
    // overrides to give itself rather than a new view over itself.
    virtual std::shared_ptr<TResult> passthrough() { return keep(plain().as_enumerable()); }
    // Tested on `workers` threads (0: one per processor); matches in completion order.
    std::shared_ptr<TResult> parallel_where(PredicateDelegate<T> predicate, uint32_t workers)
    {
        return keep(plain().parallel_where(std::move(predicate), workers));
    }
    std::shared_ptr<TResult> cycle(uint32_t cycles) { return keep(plain().cycle(cycles)); }
    std::shared_ptr<TResult> interleave(std::shared_ptr<Enumerable<T>> other)
    {
        // This is the same guard as concat: a null `other` gives a null result and skips the plain
        // interleave.
        if (!detail::require(other != nullptr, "Quorvale::Sticky::interleave", "other != NULL"))
            return nullptr;
        return keep(plain().interleave(std::move(other)));
    }
    // A null comparison is forwarded as null; choosing an equality for that case is left to the
    // plain distinct.
    std::shared_ptr<TResult> distinct(EqualityDelegate<T> comparison = nullptr)
    {
        return keep(plain().distinct(std::move(comparison)));
    }
    // TProp works as TKey does in order_by: property_equality is kept out of deduction, so Prop
    // comes from TProp or from the selector alone.
    template <class TProp = detail::Deduced, class Selector, class Prop = detail::result_or_t<TProp, Selector, T>>
    std::shared_ptr<TResult> distinct_by(Selector property_selector,
                                         std::type_identity_t<EqualityDelegate<Prop>> property_equality = nullptr)
    {
        return keep(plain().template distinct_by<TProp>(std::move(property_selector), std::move(property_equality)));
    }
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<TResult> combine_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                        std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                        std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr)
    {
        // The check runs before `other` is moved into the plain call. Moving it first would leave
        // the tested pointer empty, so every call would fail the precondition.
        if (!detail::require(other != nullptr, "Quorvale::Sticky::combine_by", "other != NULL"))
            return nullptr;
        return keep(plain().template combine_by<TKey>(std::move(other), std::move(key_selector), std::move(hash_func),
                                                      std::move(equal_func)));
    }
    // The plain-element versions take hash and equality delegates over T. The _by versions take
    // them over Key, the type the selector gives. Null delegates are forwarded as null in both.
    std::shared_ptr<TResult> combine(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func = nullptr,
                                     EqualityDelegate<T> equal_func = nullptr)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::combine", "other != NULL"))
            return nullptr;
        return keep(plain().combine(std::move(other), std::move(hash_func), std::move(equal_func)));
    }
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<TResult> common_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                       std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                       std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::common_by", "other != NULL"))
            return nullptr;
        return keep(plain().template common_by<TKey>(std::move(other), std::move(key_selector), std::move(hash_func),
                                                     std::move(equal_func)));
    }
    // common, exclude and non_common follow combine exactly: guard `other`, forward both
    // delegates, adhere the result. Only the plain operation called differs.
    std::shared_ptr<TResult> common(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func = nullptr,
                                    EqualityDelegate<T> equal_func = nullptr)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::common", "other != NULL"))
            return nullptr;
        return keep(plain().common(std::move(other), std::move(hash_func), std::move(equal_func)));
    }
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<TResult> exclude_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                        std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                        std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::exclude_by", "other != NULL"))
            return nullptr;
        return keep(plain().template exclude_by<TKey>(std::move(other), std::move(key_selector), std::move(hash_func),
                                                      std::move(equal_func)));
    }
    std::shared_ptr<TResult> exclude(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func = nullptr,
                                     EqualityDelegate<T> equal_func = nullptr)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::exclude", "other != NULL"))
            return nullptr;
        return keep(plain().exclude(std::move(other), std::move(hash_func), std::move(equal_func)));
    }
    // non_common_by has the same shape as combine_by. The key type is resolved from TKey and the
    // selector, and the guard precedes the move of `other`.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<TResult> non_common_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                           std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                           std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::non_common_by", "other != NULL"))
            return nullptr;
        return keep(plain().template non_common_by<TKey>(std::move(other), std::move(key_selector),
                                                         std::move(hash_func), std::move(equal_func)));
    }
    std::shared_ptr<TResult> non_common(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func = nullptr,
                                        EqualityDelegate<T> equal_func = nullptr)
    {
        if (!detail::require(other != nullptr, "Quorvale::Sticky::non_common", "other != NULL"))
            return nullptr;
        return keep(plain().non_common(std::move(other), std::move(hash_func), std::move(equal_func)));
    }

protected:
    // The constructor is protected, so Sticky is created only as a base of an implementer that
    // also derives from Enumerable<T>.
    Sticky() = default;

private:
    // This is a cross-cast from the Sticky base to the Enumerable<T> base of the same object; a
    // reference dynamic_cast throws std::bad_cast if there is none. Calling through an
    // Enumerable<T> reference makes name lookup find the sequence type's operations, not the
    // Sticky ones that hide them in the implementer, so an operator never calls itself.
    Enumerable<T>& plain() { return dynamic_cast<Enumerable<T>&>(*this); }
    // Every result, passthrough()'s default included, passes through here. A change to how results
    // are presented therefore belongs in adhere(), not in the individual operators.
    std::shared_ptr<TResult> keep(std::shared_ptr<Enumerable<T>> result) { return adhere(std::move(result)); }
};

} // namespace Quorvale

// Brings the type-keeping operators of Sticky<TResult, T> into an implementer's scope,
// where they hide the plain operations of the same names.
#define QUORVALE_STICKY_OPERATIONS(...)                                                          \
    using ::Quorvale::Sticky<__VA_ARGS__>::where;                                                \
    using ::Quorvale::Sticky<__VA_ARGS__>::from;                                                 \
    using ::Quorvale::Sticky<__VA_ARGS__>::until;                                                \
    using ::Quorvale::Sticky<__VA_ARGS__>::sort;                                                 \
    using ::Quorvale::Sticky<__VA_ARGS__>::order_by;                                             \
    using ::Quorvale::Sticky<__VA_ARGS__>::order_by_descending;                                  \
    using ::Quorvale::Sticky<__VA_ARGS__>::order_by_complex;                                     \
    using ::Quorvale::Sticky<__VA_ARGS__>::concat;                                               \
    using ::Quorvale::Sticky<__VA_ARGS__>::take;                                                 \
    using ::Quorvale::Sticky<__VA_ARGS__>::skip;                                                 \
    using ::Quorvale::Sticky<__VA_ARGS__>::skip_last;                                            \
    using ::Quorvale::Sticky<__VA_ARGS__>::take_last;                                            \
    using ::Quorvale::Sticky<__VA_ARGS__>::reverse;                                              \
    using ::Quorvale::Sticky<__VA_ARGS__>::prefix_with;                                          \
    using ::Quorvale::Sticky<__VA_ARGS__>::suffix_with;                                          \
    using ::Quorvale::Sticky<__VA_ARGS__>::pad_end;                                              \
    using ::Quorvale::Sticky<__VA_ARGS__>::pad_start;                                            \
    using ::Quorvale::Sticky<__VA_ARGS__>::seal;                                                 \
    using ::Quorvale::Sticky<__VA_ARGS__>::cache;                                                \
    using ::Quorvale::Sticky<__VA_ARGS__>::act;                                                  \
    using ::Quorvale::Sticky<__VA_ARGS__>::debug_trace;                                          \
    using ::Quorvale::Sticky<__VA_ARGS__>::debug_type;                                           \
    using ::Quorvale::Sticky<__VA_ARGS__>::parallel_where;                                       \
    using ::Quorvale::Sticky<__VA_ARGS__>::cycle;                                                \
    using ::Quorvale::Sticky<__VA_ARGS__>::interleave;                                           \
    using ::Quorvale::Sticky<__VA_ARGS__>::distinct;                                             \
    using ::Quorvale::Sticky<__VA_ARGS__>::distinct_by;                                          \
    using ::Quorvale::Sticky<__VA_ARGS__>::combine_by;                                           \
    using ::Quorvale::Sticky<__VA_ARGS__>::combine;                                              \
    using ::Quorvale::Sticky<__VA_ARGS__>::common_by;                                            \
    using ::Quorvale::Sticky<__VA_ARGS__>::common;                                               \
    using ::Quorvale::Sticky<__VA_ARGS__>::exclude_by;                                           \
    using ::Quorvale::Sticky<__VA_ARGS__>::exclude;                                              \
    using ::Quorvale::Sticky<__VA_ARGS__>::non_common_by;                                        \
    using ::Quorvale::Sticky<__VA_ARGS__>::non_common;
