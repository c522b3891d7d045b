#pragma once
// The lazy sequence of elements of one type T on which every collection, operator and
// view of the system stands.
//
// A sequence is a description, not a container: get_tracker() gives a fresh iterator
// that re-reads the source from its start, peek_count() tells the number of elements
// when that costs nothing, and get_info() describes the sequence for debugging.
// Operations that give a sequence read nothing when called.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <type_traits>

#include "Delegates.hpp"
#include "Operators/Equality.hpp"
#include "Equatable.hpp"
#include "Errors.hpp"
#include "Forward.hpp"
#include "Object.hpp"
#include "Tracker.hpp"
#include "Type.hpp"
#include "detail/CommonElements.hpp"
#include "detail/ElementDefaults.hpp"
#include "detail/Deduce.hpp"
#include "detail/IterateElements.hpp"

namespace Quorvale {

template <class T> class Enumerable : public virtual Equatable {
public:
    QUORVALE_TYPE("QuorvaleEnumerable", Equatable)

    using element_type = T;

    // A new iterator positioned before the first element.
    virtual std::unique_ptr<Tracker<T>> get_tracker() = 0;
    // The number of elements when it is known without traversing; nothing otherwise.
    virtual std::optional<uint32_t> peek_count() = 0;
    // A new description of the sequence: category, element type, count and sources.
    virtual std::shared_ptr<EnumerableInfo> get_info() = 0;

    // Calls `handler` on each element until it answers false. True when the whole
    // sequence was traversed; the handler is never called again after it answered false.
    virtual bool iterate_if(const PredicateDelegate<T>& handler);
    // Calls `handler` on each element; without one it just drains the sequence.
    virtual void iterate(const ItemDelegate<T>& handler = nullptr);
    // The tracker for foreach loops: get_tracker().
    virtual std::unique_ptr<Tracker<T>> iterator();

    // The number of elements (matching `predicate` when given). Without a predicate it
    // answers from peek_count() when that is known, without traversing.
    virtual uint32_t count(const PredicateDelegate<T>& predicate = nullptr);
    // As count, in 64 bits; always traverses.
    uint64_t count_ulong(const PredicateDelegate<T>& predicate = nullptr);
    // Whether an element matches (without a predicate: whether there is one); stops at
    // the first match.
    bool any(const PredicateDelegate<T>& predicate = nullptr);
    // Whether every element matches; stops at the first that does not; true when empty.
    bool all(const PredicateDelegate<T>& predicate);
    // Whether no element matches (without a predicate: whether it is empty).
    bool no(const PredicateDelegate<T>& predicate = nullptr);

    // The elements themselves when the sequence keeps them in memory that nothing writes
    // while it lives (array wrappers, immutable buffers; a forwarding sequence gives its
    // inner sequence's); null otherwise. The pointer shares ownership of the sequence.
    // Operators and folds loop over it rather than call a delegate per element.
    virtual std::shared_ptr<const std::vector<T>> stored_elements();
    // A tracker that reads the elements in runs of copies (Tracker::read_ahead()) when
    // the sequence's traversal is one (a vector's; a forwarding sequence gives its inner
    // sequence's); null otherwise. Operators and folds step through its runs rather than
    // call a delegate per element.
    virtual std::unique_ptr<Tracker<T>> run_tracker();

    // The receiver itself, typed as a plain sequence.
    virtual std::shared_ptr<Enumerable<T>> as_enumerable();
    // The element type (a forwarding sequence gives its inner sequence's).
    virtual const Type& get_element_type();

    // True when `other` is this sequence, else whether it is a sequence of the same
    // element type that matches this one with the default equality.
    bool equals(const std::shared_ptr<Object>& other) override;

    // Lazy operations: each gives a new operator that reads nothing until traversed.
    // Operations that keep a delegate take it by value; the operator owns it.

    // The sequence that the operators built by the member templates read: the receiver
    // itself; a forwarding sequence answers with its inner sequence's at call time, and
    // with null when it has none.
    virtual std::shared_ptr<Enumerable<T>> operator_input();

    // The elements for which `predicate` holds. The filter keeps the callable's own type,
    // so a lambda is called directly rather than through a delegate.
    template <class F> std::shared_ptr<Enumerable<T>> where(F predicate);
    // The elements from the first one for which `predicate` holds to the end.
    std::shared_ptr<Enumerable<T>> from(PredicateDelegate<T> predicate);
    // The elements before the first one for which `predicate` holds.
    std::shared_ptr<Enumerable<T>> until(PredicateDelegate<T> predicate);
    // The values that `transform` writes for the elements it keeps (returns true for).
    template <class TOut>
    std::shared_ptr<Enumerable<TOut>> select_where(FilterTransformDelegate<T, TOut> transform);
    // transform(element) for each element; TOut is what `transform` gives unless named.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, T>>> select(F transform);
    // A pair of transform1(element) and transform2(element), both set, for each element.
    template <class TFirst = detail::Deduced, class TSecond = detail::Deduced, class F1, class F2>
    std::shared_ptr<
        Enumerable<std::shared_ptr<Pair<detail::result_or_t<TFirst, F1, T>, detail::result_or_t<TSecond, F2, T>>>>>
    select_pairs(F1 transform1, F2 transform2);
    // The elements of transform(element) for each element in turn; `transform` gives a
    // sequence of TOut (or of a class derived from one).
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<detail::many_result_or_t<TOut, F, T>>> select_many(F transform);
    // A selection context of each element and transform(element).
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<SelectionContext<T, detail::result_or_t<TOut, F, T>>>>
    contextualised_select(F transform);
    // Each element converted to TOut: object pointers by a checked downcast (null when
    // the object is not a TOut), other values by conversion.
    template <class TOut> std::shared_ptr<Enumerable<TOut>> cast();
    // The object elements that are instances of TOut, as TOut; null elements are dropped.
    template <class TOut> std::shared_ptr<Enumerable<TOut>> of_type();
    // Each element, after handler(element) has run, on every pass. The handler is kept
    // as given: what it refers to must outlive the passes.
    std::shared_ptr<Enumerable<T>> act(const ItemDelegate<T>& handler);

    // Ascending order of `compare`, stable; without one the default ordering of T.
    std::shared_ptr<Enumerable<T>> sort(CompareDelegate<T> compare);
    // Stable ascending order of the keys `key_selector` gives; without `comparitor` the
    // default comparison of the key type.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> order_by(Selector key_selector,
                                            std::type_identity_t<CompareDelegate<Key>> comparitor = nullptr);
    // Stable descending order of the keys: the key comparison with its operands swapped.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> order_by_descending(Selector key_selector,
                                                       std::type_identity_t<CompareDelegate<Key>> comparitor = nullptr);
    // Order by several keys: `config` declares them on a configuration, once, during the call.
    std::shared_ptr<Enumerable<T>>
    order_by_complex(const ItemDelegate<std::shared_ptr<OrderConfiguration<T>>>& config);

    // The receiver's elements, then those of `other`.
    std::shared_ptr<Enumerable<T>> concat(std::shared_ptr<Enumerable<T>> other);
    // The receiver's elements, then `times` copies of `item`.
    std::shared_ptr<Enumerable<T>> suffix_with(const T& item, uint32_t times);
    // `times` copies of `item`, then the receiver's elements.
    std::shared_ptr<Enumerable<T>> prefix_with(const T& item, uint32_t times);
    // At most the first `count` elements; ends over an endless sequence too.
    std::shared_ptr<Enumerable<T>> take(uint32_t count);
    // The elements after the first `count`.
    std::shared_ptr<Enumerable<T>> skip(uint32_t count);
    // All but the last `count` elements.
    std::shared_ptr<Enumerable<T>> skip_last(uint32_t count);
    // The last `count` elements; none for 0.
    std::shared_ptr<Enumerable<T>> take_last(uint32_t count);

    // transform(pair) for each position until both sequences have ended; the pair tells
    // which sides still had an element. `other` is a sequence of any element type.
    template <class TOut = detail::Deduced, class S, class F>
    std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, std::shared_ptr<Pair<T, detail::sequence_element_t<S>>>>>>
    zip(const std::shared_ptr<S>& other, F transform);
    // A pair of the elements at each position, until both sequences have ended.
    template <class S>
    std::shared_ptr<Enumerable<std::shared_ptr<Pair<T, detail::sequence_element_t<S>>>>>
    pair_up(const std::shared_ptr<S>& other);
    // Each element with its position, counting from 0.
    std::shared_ptr<Enumerable<PositionItemPair<T>>> with_positions();

    // The elements from last to first.
    std::shared_ptr<Enumerable<T>> reverse();
    // The elements, then copies of `pad_item` until at least `minimum_length` have come.
    std::shared_ptr<Enumerable<T>> pad_end(uint32_t minimum_length, const T& pad_item);
    // Copies of `pad_item` first, then the elements, to at least `minimum_length`.
    std::shared_ptr<Enumerable<T>> pad_start(uint32_t minimum_length, const T& pad_item);
    // After each element, the accumulator scanning_delegate(accumulator, element),
    // starting from `initial_value`, which is not yielded itself.
    template <class TOut>
    std::shared_ptr<Enumerable<TOut>>
    scan(TOut initial_value, std::type_identity_t<AggregateDelegate<TOut, T>> scanning_delegate);

    // Parallel forms: each pass starts `workers` threads (0: one per processor) that share
    // the input one element at a time and call the delegate concurrently, so it must be
    // safe to call from several threads. Results come in the order the workers finish
    // them (input order with one worker). The first exception of a delegate stops the
    // workers and is thrown to the consumer after the results finished before it;
    // dropping a pass's tracker stops its workers and waits for the calls in progress.

    // transform(element) for each element, computed on worker threads.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, T>>> parallel_select(F transform, uint32_t workers);
    // The elements for which `predicate` holds, tested on worker threads.
    std::shared_ptr<Enumerable<T>> parallel_where(PredicateDelegate<T> predicate, uint32_t workers);
    // Calls `handler` on every element from worker threads; returns once every call has
    // returned, and throws the first exception a call threw.
    void parallel_iterate(const ItemDelegate<T>& handler, uint32_t workers);
    // A selection context of each element and transform(element), computed on one worker
    // per processor.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Enumerable<SelectionContext<T, detail::result_or_t<TOut, F, T>>>>
    parallel_contextualised_select(F transform);

    // Chunks, windows, repetition, forks, interleaving and set operations. The set
    // operations compare keys (the elements themselves in the forms without _by), with the
    // key type's default hash and equality where none is given; each is defined in
    // impl/Enumerable-Shaping-impl.hpp.

    // Consecutive chunks of `chunk_size` elements, the last one possibly shorter, each a
    // sealed series of copies read when it is taken. chunk(0) is refused.
    std::shared_ptr<Enumerable<std::shared_ptr<Enumerable<T>>>> chunk(uint32_t chunk_size);
    // Every run of `window_size` consecutive elements, each an immutable buffer of copies;
    // a sequence shorter than that gives one window of all it has. window(0) is refused.
    std::shared_ptr<Enumerable<std::shared_ptr<Enumerable<T>>>> window(uint32_t window_size);
    // All elements `cycles` times over, each time by a new traversal; nothing for 0.
    std::shared_ptr<Enumerable<T>> cycle(uint32_t cycles);
    // fork1(element), then fork2(element), for each element; both run, fork1 first, when
    // the element is read. TOut is what fork1 gives unless named.
    template <class TOut = detail::Deduced, class F1, class F2>
    std::shared_ptr<Enumerable<detail::result_or_t<TOut, F1, T>>> fork(F1 fork1, F2 fork2);
    // The elements of fork1(element), then those of fork2(element), for each element; both
    // give sequences of TOut.
    template <class TOut = detail::Deduced, class F1, class F2>
    std::shared_ptr<Enumerable<detail::many_result_or_t<TOut, F1, T>>> fork_many(F1 fork1, F2 fork2);
    // The elements of both sequences alternately, the receiver's first, then the rest of
    // the longer one. `other` may be the receiver: each side is a traversal of its own.
    std::shared_ptr<Enumerable<T>> interleave(std::shared_ptr<Enumerable<T>> other);
    // Each element that equals no element yielded before it, called as
    // comparison(earlier, element); without one the default equality of T.
    std::shared_ptr<Enumerable<T>> distinct(EqualityDelegate<T> comparison = nullptr);
    // Each element whose property equals the property of no element yielded before it.
    template <class TProp = detail::Deduced, class Selector, class Prop = detail::result_or_t<TProp, Selector, T>>
    std::shared_ptr<Enumerable<T>>
    distinct_by(Selector property_selector, std::type_identity_t<EqualityDelegate<Prop>> property_equality = nullptr);
    // The receiver's elements and then those of `other` whose key did not come before.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> combine_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                              std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                              std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr);
    std::shared_ptr<Enumerable<T>> combine(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func = nullptr,
                                           EqualityDelegate<T> equal_func = nullptr);
    // The receiver's elements whose key occurs in `other`, duplicates and order kept.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> common_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                             std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                             std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr);
    std::shared_ptr<Enumerable<T>> common(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func = nullptr,
                                          EqualityDelegate<T> equal_func = nullptr);
    // The receiver's elements whose key does not occur in `other`, duplicates and order kept.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> exclude_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                              std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                              std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr);
    std::shared_ptr<Enumerable<T>> exclude(std::shared_ptr<Enumerable<T>> other, HashDelegate<T> hash_func = nullptr,
                                           EqualityDelegate<T> equal_func = nullptr);
    // The first element of each key that occurs in exactly one of the two sequences, in
    // the order of the hash set that collects them.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<T>> non_common_by(std::shared_ptr<Enumerable<T>> other, Selector key_selector,
                                                 std::type_identity_t<HashDelegate<Key>> hash_func = nullptr,
                                                 std::type_identity_t<EqualityDelegate<Key>> equal_func = nullptr);
    std::shared_ptr<Enumerable<T>> non_common(std::shared_ptr<Enumerable<T>> other,
                                              HashDelegate<T> hash_func = nullptr,
                                              EqualityDelegate<T> equal_func = nullptr);

    // Folding and matching.

    // The fold of the elements, in order, from a copy of `initial`: aggregate_func is
    // called as (accumulator, element) and gives the next accumulator.
    template <class TOut, class F> TOut aggregate(TOut initial, F aggregate_func);
    // The first element with the largest key; nothing when the sequence is empty.
    std::optional<T> max(const TransformDelegate<T, int32_t>& int_delegate);
    // The first element with the smallest key; nothing when the sequence is empty.
    std::optional<T> min(const TransformDelegate<T, int32_t>& int_delegate);
    // Whether an element equals `item` (called as equator(element, item); without one the
    // default equality of T). Stops at the first match.
    bool contains(const T& item, const EqualityDelegate<T>& equator = nullptr);
    // Whether both sequences have the same length and equal elements position by position.
    bool matches(const std::shared_ptr<Enumerable<T>>& other,
                         const EqualityDelegate<T>& compare_func = nullptr);
    // As matches, comparing the properties that `property_selector` takes from the elements.
    template <class TProp = detail::Deduced, class Selector, class Prop = detail::result_or_t<TProp, Selector, T>>
    bool matches_by(const std::shared_ptr<Enumerable<T>>& other, Selector property_selector,
                    const std::type_identity_t<EqualityDelegate<Prop>>& compare_func = nullptr);

    // Element access and materialisers. Each reads the sequence at once, only as far as it
    // needs; the "or default" forms give T{} where there is no element.

    // The first element (that `predicate` accepts); SequenceError NO_ELEMENTS when none.
    T first(const PredicateDelegate<T>& predicate = nullptr);
    T first_or_default(const PredicateDelegate<T>& predicate = nullptr);
    // The last element (that `predicate` accepts); SequenceError NO_ELEMENTS when none.
    virtual T last(const PredicateDelegate<T>& predicate = nullptr);
    virtual T last_or_default(const PredicateDelegate<T>& predicate = nullptr);
    // The only element (that `predicate` accepts); SequenceError NO_ELEMENTS or
    // MULTIPLE_ELEMENTS otherwise. Stops at the second match.
    T single(const PredicateDelegate<T>& predicate = nullptr);
    // As single, but T{} when there is none; more than one still fails.
    T single_or_default(const PredicateDelegate<T>& predicate = nullptr);
    // The element at zero-based `index`; SequenceError TOO_FEW_ELEMENTS when the sequence
    // is shorter. Reads index + 1 elements.
    T element_at(uint32_t index);
    T element_at_or_default(uint32_t index);

    // Copies of every element, in order.
    virtual std::vector<T> to_array();
    std::shared_ptr<DataStructures::Series<T>> to_series();
    std::shared_ptr<DataStructures::Vector<T>> to_vector();
    // The elements' texts (the default text form without `stringifier`) joined by `seperator`.
    std::string to_string(const StringifyDelegate<T>& stringifier, const std::string& seperator);
    // The elements as objects; SequenceError INVALID_TYPE unless T is an object type.
    std::vector<std::shared_ptr<Object>> to_object_array();
    // A dictionary from each element's key to the element; of equal keys the first stays.
    // Without hash or equality the key type's defaults apply.
    template <class TKey>
    std::shared_ptr<DataStructures::Dictionary<TKey, T>> to_dictionary(const TransformDelegate<T, TKey>& key_selecter,
                                                                       const HashDelegate<TKey>& key_hash_func = nullptr,
                                                                       const EqualityDelegate<TKey>& key_equal_func = nullptr);
    // As to_dictionary, storing a selected value instead of the element.
    template <class TKey, class TValue>
    std::shared_ptr<DataStructures::Dictionary<TKey, TValue>>
    select_to_dictionary(const TransformDelegate<T, TKey>& key_selecter, const TransformDelegate<T, TValue>& value_selecter,
                         const HashDelegate<TKey>& key_hash_func = nullptr,
                         const EqualityDelegate<TKey>& key_equal_func = nullptr);
    // A hash set of the elements, with the element type's defaults where no function is given.
    std::shared_ptr<DataStructures::HashSet<T>> to_hash_set(const HashDelegate<T>& hash_func = nullptr,
                                                                    const EqualityDelegate<T>& equal_func = nullptr);
    // A new buffer holding copies of the elements, in order.
    std::shared_ptr<DataStructures::Buffer<T>> to_buffer();
    // A new read-only snapshot of the elements.
    std::shared_ptr<DataStructures::ImmutableBuffer<T>> to_immutable_buffer();
    // Without `size`, a new ring over copies of all the elements. With one, a new ring of
    // that length written from position 0 on, so a longer sequence leaves its last
    // elements; a ring of length 0 reads nothing.
    std::shared_ptr<DataStructures::RingBuffer<T>> to_ring_buffer(std::optional<uint32_t> size = std::nullopt);

    // Grouping, histograms and element conversions.

    // One grouping per distinct key that `key_selector` gives, in the order in which the
    // keys first occur, holding the elements of its key in sequence order. Each traversal
    // reads this sequence once, through a cache that its groupings share and keep alive;
    // each grouping filters it again when traversed. Without `key_equality` the key
    // type's default equality compares keys.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<std::shared_ptr<Grouping<Key, T>>>>
    group_by(Selector key_selector, std::type_identity_t<EqualityDelegate<Key>> key_equality = nullptr);
    // How many elements each distinct key has: one pair per key, in the order in which the
    // keys first occur, each counted when it is produced. Keys as group_by compares them.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<std::shared_ptr<KeyCountPair<Key>>>>
    histogram_by(Selector key_selector, std::type_identity_t<EqualityDelegate<Key>> key_equality = nullptr);
    // How often each distinct element occurs, as histogram_by with the element as its key.
    std::shared_ptr<Enumerable<std::shared_ptr<KeyCountPair<T>>>> histogram(EqualityDelegate<T> key_equality = nullptr);
    // One grouping per run of adjacent elements with equal keys, in sequence order: a key
    // that comes again after another one starts a new grouping. Each grouping holds copies
    // of its elements.
    template <class TKey = detail::Deduced, class Selector, class Key = detail::result_or_t<TKey, Selector, T>>
    std::shared_ptr<Enumerable<std::shared_ptr<Grouping<Key, T>>>>
    group_adjacent_by(Selector key_selector, std::type_identity_t<EqualityDelegate<Key>> key_equality = nullptr);

    // Fallible steps and dynamic elements. The attempt operations are lazy: each step runs
    // when its element is reached, and what it throws becomes the failure of that element's
    // attempt, which the attempts view's collectors report; it never stops the sequence.

    // An attempt of transform(element) for each element.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Attempts<detail::result_or_t<TOut, F, T>>> attempt_select(F transform);
    // As attempt_select, each value in a selection context with its element.
    template <class TOut = detail::Deduced, class F>
    std::shared_ptr<Attempts<SelectionContext<T, detail::result_or_t<TOut, F, T>>>>
    attempt_contextualised_select(F transform);
    // The attempts of the sequences of Attempt<TOut> that transform(element) gives, in
    // order; an element whose transform threw gives one failed attempt in its place.
    template <class TOut, class F> std::shared_ptr<Attempts<TOut>> attempt_select_nested(F transform);
    // An attempt holding each element for which predicate(element) holds, a failed one for
    // each element on which it threw, nothing for the others.
    template <class F> std::shared_ptr<Attempts<T>> attempt_where(F predicate);
    // An attempt of mapper->materialise(element) for each element: the native value it
    // stands for, or what the mapper threw. `mapper` is a Mapping::Mapper (or a class
    // derived from one) whose element form takes these elements.
    template <class M> std::shared_ptr<Attempts<typename M::native_type>> attempt_map_with(std::shared_ptr<M> mapper);
    // A new element series read at once: elements themselves, other values wrapped in
    // native elements of T.
    std::shared_ptr<Elements> to_elements();

    // Typed views, sealing and caching.

    // A view of the requested type over this sequence: the sequence itself when it is one
    // already, else a new view of the type registered for (or being) V. Throws
    // PromotionError when V cannot be created or cannot present these elements.
    template <class V> std::shared_ptr<V> promote_to();
    // As promote_to; a failure ends the process.
    template <class V> std::shared_ptr<V> assert_promotion();
    // A forwarding view that hides this sequence's class.
    std::shared_ptr<Enumerable<T>> seal();
    // A sequence that reads this one at most once and replays it for every traversal;
    // a cache is its own.
    std::shared_ptr<Enumerable<T>> cache();

    // Debugging and partition. The debug operations write through `output_func` (standard
    // error without one), coloured unless `formatting` is false; each describes the
    // receiver itself, also when it forwards to another sequence.

    // Writes the receiver's description tree, then each element of one traversal with its
    // index and its text (`stringifier`, or the element type's default text form).
    void debug_dump(const std::string& additional_message, const StringifyDelegate<T>& stringifier = nullptr,
                    const DebugOutputDelegate& output_func = nullptr, bool formatting = true);
    // Writes the receiver's description tree and gives the receiver, so that the call can
    // stand inside a chain of operations.
    std::shared_ptr<Enumerable<T>> debug_type(const std::string& additional_message,
                                              const DebugOutputDelegate& output_func = nullptr,
                                              bool formatting = true);
    // A sequence of the receiver's elements that writes one numbered line per element read;
    // it announces itself at once.
    std::shared_ptr<TraceEnumerable<T>> debug_trace(const std::string& additional_message,
                                                    StringifyDelegate<T> stringifier = nullptr,
                                                    DebugOutputDelegate output_func = nullptr, bool formatting = true);
    // The elements, read once now, split into those for which `test` holds and the others;
    // `test` is called exactly once per element.
    std::shared_ptr<Partition<T>> partition(const PredicateDelegate<T>& test);

    // Range-for: `for (auto& item : *sequence)`.
    TrackerIterator<T> begin() { return TrackerIterator<T>(iterator()); }
    std::default_sentinel_t end() { return {}; }

protected:
    Enumerable() = default;
};

template <class T> bool Enumerable<T>::iterate_if(const PredicateDelegate<T>& handler)
{
    auto tracker = get_tracker();
    for (const T& element : tracker->take_stored())
        if (!handler(element))
            return false;
    while (tracker->has_next()) {
        T element = tracker->get_next();
        if (!handler(element))
            return false;
    }
    return true;
}

template <class T> void Enumerable<T>::iterate(const ItemDelegate<T>& handler)
{
    if (handler)
        detail::iterate_elements(*this, [&](const T& element) {
            handler(element);
            return true;
        });
    else
        iterate_if([](const T&) { return true; });
}

template <class T> std::unique_ptr<Tracker<T>> Enumerable<T>::iterator() { return get_tracker(); }

template <class T> uint32_t Enumerable<T>::count(const PredicateDelegate<T>& predicate)
{
    if (!predicate) {
        if (auto known = peek_count())
            return *known;
    }
    uint32_t result = 0;
    detail::iterate_elements(*this, [&](const T& element) {
        if (!predicate || predicate(element))
            ++result;
        return true;
    });
    return result;
}

template <class T> uint64_t Enumerable<T>::count_ulong(const PredicateDelegate<T>& predicate)
{
    uint64_t result = 0;
    detail::iterate_elements(*this, [&](const T& element) {
        if (!predicate || predicate(element))
            ++result;
        return true;
    });
    return result;
}

template <class T> bool Enumerable<T>::any(const PredicateDelegate<T>& predicate)
{
    bool found = false;
    detail::iterate_elements(*this, [&](const T& element) {
        found = !predicate || predicate(element);
        return !found;
    });
    return found;
}

template <class T> bool Enumerable<T>::all(const PredicateDelegate<T>& predicate)
{
    if (!detail::require(static_cast<bool>(predicate), "Quorvale::Enumerable::all", "predicate != NULL"))
        return false;
    return !any([&](const T& element) { return !predicate(element); });
}

template <class T> bool Enumerable<T>::no(const PredicateDelegate<T>& predicate)
{
    if (!predicate)
        return !any();
    return all([&](const T& element) { return !predicate(element); });
}

template <class T> std::shared_ptr<const std::vector<T>> Enumerable<T>::stored_elements() { return nullptr; }

template <class T> std::unique_ptr<Tracker<T>> Enumerable<T>::run_tracker() { return nullptr; }

template <class T> std::shared_ptr<Enumerable<T>> Enumerable<T>::as_enumerable() { return shared_from(this); }

template <class T> const Type& Enumerable<T>::get_element_type() { return type_of<T>(); }

template <class T> T Enumerable<T>::first(const PredicateDelegate<T>& predicate)
{
    auto tracker = get_tracker();
    while (tracker->has_next()) {
        T element = tracker->get_next();
        if (!predicate || predicate(element))
            return element;
    }
    throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
}

template <class T> T Enumerable<T>::first_or_default(const PredicateDelegate<T>& predicate)
{
    auto tracker = get_tracker();
    while (tracker->has_next()) {
        T element = tracker->get_next();
        if (!predicate || predicate(element))
            return element;
    }
    return detail::default_element<T>();
}

template <class T> T Enumerable<T>::last(const PredicateDelegate<T>& predicate)
{
    std::optional<T> found;
    iterate([&](const T& element) {
        if (!predicate || predicate(element))
            found = element;
    });
    if (!found)
        throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
    return std::move(*found);
}

template <class T> T Enumerable<T>::last_or_default(const PredicateDelegate<T>& predicate)
{
    std::optional<T> found;
    iterate([&](const T& element) {
        if (!predicate || predicate(element))
            found = element;
    });
    return found ? std::move(*found) : detail::default_element<T>();
}

namespace detail {

// The only element of `tracker` that `predicate` accepts: nothing when there is none,
// SequenceError MULTIPLE_ELEMENTS when a second one follows.
template <class T> std::optional<T> single_match(Tracker<T>& tracker, const PredicateDelegate<T>& predicate)
{
    std::optional<T> found;
    while (tracker.has_next()) {
        T element = tracker.get_next();
        if (predicate && !predicate(element))
            continue;
        // Without a predicate a second element is only looked at, never read.
        if (found || (!predicate && tracker.has_next()))
            throw SequenceError(SequenceError::Code::MULTIPLE_ELEMENTS, "The sequence contains more than one element");
        found = std::move(element);
    }
    return found;
}

} // namespace detail

template <class T> T Enumerable<T>::single(const PredicateDelegate<T>& predicate)
{
    auto found = detail::single_match(*get_tracker(), predicate);
    if (!found)
        throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
    return std::move(*found);
}

template <class T> T Enumerable<T>::single_or_default(const PredicateDelegate<T>& predicate)
{
    auto found = detail::single_match(*get_tracker(), predicate);
    return found ? std::move(*found) : detail::default_element<T>();
}

template <class T> T Enumerable<T>::element_at(uint32_t index)
{
    auto tracker = get_tracker();
    for (uint64_t position = 0; position < index; ++position) {
        if (!tracker->has_next())
            break;
        tracker->get_next();
    }
    if (!tracker->has_next())
        throw SequenceError(SequenceError::Code::TOO_FEW_ELEMENTS,
                            "The sequence contains less than " + std::to_string(uint64_t{index} + 1) + " element(s)");
    return tracker->get_next();
}

template <class T> T Enumerable<T>::element_at_or_default(uint32_t index)
{
    auto tracker = get_tracker();
    for (uint64_t position = 0; position < index; ++position) {
        if (!tracker->has_next())
            return detail::default_element<T>();
        tracker->get_next();
    }
    return tracker->has_next() ? tracker->get_next() : detail::default_element<T>();
}

QUORVALE_EXTERN_FOR_COMMON_ELEMENTS(Enumerable)

} // namespace Quorvale

// Operations that build later classes: included here, once the class is complete, so that
// every translation unit that instantiates a sequence sees all of its virtual members.
#include "impl/Enumerable-impl.hpp"
