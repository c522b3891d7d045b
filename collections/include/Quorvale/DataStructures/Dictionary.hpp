/*
 * Stores each pair as a shared KeyValuePair in a HashSet whose hash and equality delegates are
 * built from the key functions, so two entries with equal keys count as one element. Lookups and
 * removals never build a probe pair: they pass the key's hash and a key matcher to the set's keyed
 * calls. Length, traversal and iteration are forwarded to the current set, and the key and value
 * views read it afresh on each traversal.
 */
#pragma once
// The hash map: key/value pairs in a hash set whose hash and equality look at the key
// alone. As a sequence it gives its pairs in the set's slot order. No lock: a dictionary
// shared between threads is guarded by its owner.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Delegates.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/Associative.hpp"
#include "../Interfaces/ReadOnlyCollection.hpp"
#include "../KeyValuePair.hpp"
#include "../LambdaTracker.hpp"
#include "../Operators/Equality.hpp"
#include "../detail/ElementDefaults.hpp"
#include "../detail/ViewSequence.hpp"
#include "HashSet.hpp"

namespace Quorvale::DataStructures {

template <class TKey, class TValue>
class Dictionary : public virtual ReadOnlyCollection<std::shared_ptr<KeyValuePair<TKey, TValue>>>,
                   public virtual Associative<TKey, TValue> {
public:
    using Entry = std::shared_ptr<KeyValuePair<TKey, TValue>>;

    QUORVALE_TYPE("QuorvaleDataStructuresDictionary", Enumerable<Entry>, Lot<Entry>, ReadOnlyCollection<Entry>,
                  ReadOnlyAssociative<TKey, TValue>, Associative<TKey, TValue>)

    // Without a function the key type's default hash or equality applies.
    explicit Dictionary(HashDelegate<TKey> key_hash_func = nullptr, EqualityDelegate<TKey> key_equal_func = nullptr)
        : hash_func_(detail::hash_or_default(key_hash_func)),
          equal_func_(key_equal_func ? std::move(key_equal_func) : Operators::equality<TKey>()), entries_(new_entries())
    {
    }

    uint32_t get_length() override { return entries_->get_length(); }
    std::optional<uint32_t> peek_count() override { return entries_->peek_count(); }
    std::unique_ptr<Tracker<Entry>> get_tracker() override { return entries_->get_tracker(); }
    bool iterate_if(const PredicateDelegate<Entry>& handler) override { return entries_->iterate_if(handler); }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

    // Replaces the whole entry of an equal key: its key becomes `key`.
    void set(const TKey& key, const TValue& value) override { entries_->set(std::make_shared<Pair>(key, value)); }
    // Leaves the stored pair untouched and answers false when an equal key is already held; only
    // set overwrites an entry.
    bool add(const TKey& key, const TValue& value) override { return entries_->add(std::make_shared<Pair>(key, value)); }

    std::optional<TValue> remove(const TKey& key) override
    {
        // The key's own hash equals what the set's entry hash gives for a pair with that key,
        // because both apply hash_func_ to the key, so the probe starts at the right home slot.
        auto entry = entries_->remove_by(hash_func_(key), matching(key));
        if (!entry)
            return std::nullopt;
        return (*entry)->get_value();
    }

    // Swaps in a new set instead of emptying the old one: a tracker already running holds the old
    // set and goes on yielding its pairs.
    void clear() override { entries_ = new_entries(); }

    std::optional<TValue> try_get(const TKey& key) override
    {
        auto entry = entries_->try_find_by(hash_func_(key), matching(key));
        if (!entry)
            return std::nullopt;
        return (*entry)->get_value();
    }

    bool has(const TKey& key) override { return entries_->try_find_by(hash_func_(key), matching(key)).has_value(); }

    std::shared_ptr<Enumerable<TKey>> get_keys() override
    {
        return view<TKey>([](const Entry& entry) { return entry->get_key(); });
    }

    std::shared_ptr<Enumerable<TValue>> get_values() override
    {
        return view<TValue>([](const Entry& entry) { return entry->get_value(); });
    }

private:
    using Pair = KeyValuePair<TKey, TValue>;

    // Copies the delegates into the set's functions, so hash_func_ and equal_func_ must be
    // initialised first; declaring them before entries_ gives that order in the constructor.
    std::shared_ptr<HashSet<Entry>> new_entries()
    {
        return std::make_shared<HashSet<Entry>>(
            [hash = hash_func_](const Entry& entry) { return hash(entry->get_key()); },
            [equal = equal_func_](const Entry& stored, const Entry& sought) {
                return equal(stored->get_key(), sought->get_key());
            });
    }

    auto matching(const TKey& key)
    {
        // Holds `key` by reference, so the matcher is used only within the call that received the
        // key. The stored key comes first, as in the set's equality.
        return [this, &key](const Entry& stored) { return equal_func_(stored->get_key(), key); };
    }

    // A view that reads the dictionary's pairs afresh on every traversal.
    template <class U, class Select> std::shared_ptr<Enumerable<U>> view(Select select)
    {
        auto self = shared_from(this);
        return std::make_shared<detail::ViewSequence<U>>(
            [self, select] {
                // Each traversal of the view asks for a new tracker, so after clear it follows the
                // new set; the shared pointer lets both lambdas step the same tracker.
                auto pairs = std::shared_ptr<Tracker<Entry>>(self->get_tracker());
                return make_lambda_tracker([pairs] { return pairs->has_next(); },
                                           [pairs, select] { return select(pairs->get_next()); });
            },
            [self] { return self->peek_count(); }, [self] { return self->get_info(); });
    }

    HashDelegate<TKey> hash_func_;
    EqualityDelegate<TKey> equal_func_;
    std::shared_ptr<HashSet<Entry>> entries_;
};

} // namespace Quorvale::DataStructures
