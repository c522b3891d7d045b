#pragma once
// The open-addressing hash set. Probing is linear and never wraps: a probe that runs
// past the last slot lengthens the slot array. The home slots double once insertions
// have collided more often than a quarter of them, and once half of them are taken.
// Removal leaves a marker, so the traversal, in slot order, is not disturbed by it. No
// lock: a set shared between threads is guarded by its owner.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../Delegates.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/ReadOnlyCollection.hpp"
#include "../Interfaces/Set.hpp"
#include "../Log.hpp"
#include "../Operators/Equality.hpp"
#include "../detail/ElementDefaults.hpp"

namespace Quorvale::DataStructures {

template <class T> class HashSet : public virtual ReadOnlyCollection<T>, public virtual Set<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresHashSet", Enumerable<T>, Lot<T>, ReadOnlyCollection<T>, ReadOnlySet<T>,
                  Set<T>)

    // Without a function the element type's default hash or equality applies.
    explicit HashSet(HashDelegate<T> hash_func = nullptr, EqualityDelegate<T> equal_func = nullptr)
        : hash_func_(detail::hash_or_default(hash_func)),
          equal_func_(equal_func ? std::move(equal_func) : Operators::equality<T>()), buckets_(initial_buckets)
    {
    }

    uint32_t get_length() override { return n_items_; }
    std::optional<uint32_t> peek_count() override { return n_items_; }

    // Walks the slots that exist when it starts, re-checking the array's length at each
    // step, so growth, rebuilds and clearing meanwhile never take it outside the array.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return std::make_unique<SlotTracker>(shared_from(this), static_cast<uint32_t>(buckets_.size()));
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

    // The tracker's walk without the tracker: the slots that exist when it starts, each
    // live element copied before the handler sees it.
    bool iterate_if(const PredicateDelegate<T>& handler) override
    {
        auto self = shared_from(this);
        const size_t end = buckets_.size();
        for (size_t index = 0; index < std::min(end, buckets_.size()); ++index) {
            if (!live(buckets_[index]))
                continue;
            T element = *buckets_[index]->element;
            if (!handler(element))
                return false;
        }
        return true;
    }

    bool add(const T& item) override { return insert(item, false); }
    void set(const T& item) override { insert(item, true); }

    std::optional<T> remove(const T& item) override
    {
        return remove_by(hash_func_(item), [&](const T& stored) { return equal_func_(stored, item); });
    }

    void clear() override
    {
        std::vector<Slot> released(initial_buckets);
        released.swap(buckets_);
        n_items_ = 0;
        n_buckets_ = initial_buckets;
        n_collisions_ = 0;
    }

    std::optional<T> try_find(const T& search) override
    {
        return try_find_by(hash_func_(search), [&](const T& stored) { return equal_func_(stored, search); });
    }

    bool has(const T& item) override
    {
        return find_slot(hash_func_(item), [&](const T& stored) { return equal_func_(stored, item); }) >= 0;
    }

    // True when `other` is a sequence of T holding the same items, by this set's functions.
    bool equals(const std::shared_ptr<Object>& other) override
    {
        if (!detail::require(other != nullptr, "Quorvale::DataStructures::HashSet::equals", "other != NULL"))
            return false;
        if (other.get() == static_cast<Object*>(this))
            return true;
        auto* sequence = dynamic_cast<Enumerable<T>*>(other.get());
        if (!sequence)
            return false;
        HashSet others(hash_func_, equal_func_);
        bool all_held = sequence->iterate_if([&](const T& element) {
            others.add(element);
            return has(element);
        });
        return all_held && others.n_items_ == n_items_;
    }

    bool is_subset_of(const std::shared_ptr<Enumerable<T>>& other) override
    {
        if (!detail::require(other != nullptr, "Quorvale::DataStructures::HashSet::is_subset_of", "other != NULL"))
            return false;
        if (other.get() == static_cast<Enumerable<T>*>(this))
            return true;
        HashSet others(hash_func_, equal_func_);
        other->iterate([&](const T& element) { others.add(element); });
        return this->all([&](const T& element) { return others.has(element); });
    }

    // Removes the first element in slot order that `predicate` accepts, if any.
    void remove_first_where(const PredicateDelegate<T>& predicate)
    {
        for (uint32_t index = 0; index < buckets_.size(); ++index) {
            if (live(buckets_[index]) && predicate(*buckets_[index]->element)) {
                take_slot(index);
                return;
            }
        }
    }

    // Removes every element that `predicate` accepts, testing each once in slot order.
    void remove_all_where(const PredicateDelegate<T>& predicate)
    {
        for (uint32_t index = 0; index < buckets_.size(); ++index)
            if (live(buckets_[index]) && predicate(*buckets_[index]->element))
                take_slot(index);
    }

    // Keyed access for structures built on the set (a dictionary looks its pairs up by
    // key): `hash` is what the set's hash gives for the sought element, and `matches`
    // stands in for the set's equality with it.
    template <class Matches> std::optional<T> try_find_by(uint32_t hash, const Matches& matches)
    {
        int64_t index = find_slot(hash, matches);
        if (index < 0)
            return std::nullopt;
        return *buckets_[index]->element;
    }

    template <class Matches> std::optional<T> remove_by(uint32_t hash, const Matches& matches)
    {
        int64_t index = find_slot(hash, matches);
        if (index < 0)
            return std::nullopt;
        return take_slot(static_cast<uint32_t>(index));
    }

private:
    static constexpr uint32_t initial_buckets = 16;

    // A slot is empty (null), removed (an item without an element) or live. Slots are one
    // pointer wide: the home slots double long before the set is full, and a wide slot
    // would make every rebuild clear and move that much more memory.
    struct Item {
        uint32_t hash;
        std::optional<T> element;
    };
    using Slot = std::unique_ptr<Item>;

    static bool live(const Slot& slot) noexcept { return slot && slot->element; }

    // Takes the element in has_next: a removal or clearing before get_next cannot free the
    // slot it read from under it.
    class SlotTracker final : public Tracker<T> {
    public:
        SlotTracker(std::shared_ptr<HashSet> set, uint32_t end) : set_(std::move(set)), end_(end) {}

        bool has_next() override
        {
            if (pending_)
                return true;
            const auto& buckets = set_->buckets_;
            const size_t end = std::min<size_t>(end_, buckets.size());
            while (index_ < end) {
                const Slot& slot = buckets[index_++];
                if (live(slot)) {
                    pending_.emplace(*slot->element);
                    return true;
                }
            }
            return false;
        }

        T get_next() override
        {
            if (!pending_ && !has_next())
                detail::fatal("Quorvale::DataStructures::HashSet: get_next past the end");
            T element = std::move(*pending_);
            pending_.reset();
            return element;
        }

    private:
        std::shared_ptr<HashSet> set_;
        uint32_t end_;
        uint32_t index_ = 0;
        std::optional<T> pending_;
    };

    // Doubles the slot array when a probe has reached its end.
    void lengthen_at(uint32_t index)
    {
        if (index == buckets_.size())
            buckets_.resize(buckets_.size() * 2);
    }

    // A lookup: from the home slot to the first empty slot or the end of the array,
    // passing removed slots; the position of the match, or -1.
    template <class Matches> int64_t find_slot(uint32_t hash, const Matches& matches)
    {
        for (uint32_t index = hash % n_buckets_; index < buckets_.size(); ++index) {
            const Slot& slot = buckets_[index];
            if (!slot)
                break;
            if (slot->element && matches(*slot->element))
                return index;
        }
        return -1;
    }

    // Leaves the removal marker: the item stays, without its element.
    T take_slot(uint32_t index)
    {
        auto& element = buckets_[index]->element;
        T item = std::move(*element);
        element.reset();
        --n_items_;
        return item;
    }

    bool insert(const T& item, bool overwrite)
    {
        // Keys that hash to a dense run (integers hash to themselves) never collide, so the
        // collision count alone would let them fill every home slot, and a look-up of a
        // missing key would then scan to the end of the run.
        if (n_buckets_ / 4 < n_collisions_ || n_items_ >= n_buckets_ / 2)
            double_buckets();
        const uint32_t hash = hash_func_(item);
        auto matches = [&](const Slot& slot) { return slot->hash == hash && equal_func_(*slot->element, item); };
        uint32_t index = hash % n_buckets_;
        while (live(buckets_[index])) {
            if (matches(buckets_[index]))
                return store_over(index, item, overwrite);
            ++n_collisions_;
            ++index;
            lengthen_at(index);
        }
        // A removed slot may stand before an equal element further along the chain.
        if (buckets_[index]) {
            for (uint32_t further = index + 1; further < buckets_.size(); ++further) {
                const Slot& slot = buckets_[further];
                if (!slot)
                    break;
                if (slot->element && matches(slot))
                    return store_over(further, item, overwrite);
            }
        }
        Slot& slot = buckets_[index];
        if (slot) {
            slot->element.emplace(item);
            slot->hash = hash;
        } else {
            slot = std::make_unique<Item>(hash, item);
        }
        ++n_items_;
        return true;
    }

    bool store_over(uint32_t index, const T& item, bool overwrite)
    {
        if (!overwrite)
            return false;
        T copy = item;
        buckets_[index]->element = std::move(copy);
        return true;
    }

    // Rehashes from the stored hashes, in old slot order; removed slots are dropped.
    void double_buckets()
    {
        n_buckets_ *= 2;
        n_collisions_ = 0;
        std::vector<Slot> old(n_buckets_);
        old.swap(buckets_);
        for (auto& slot : old) {
            if (!live(slot))
                continue;
            uint32_t index = slot->hash % n_buckets_;
            while (buckets_[index]) {
                ++n_collisions_;
                ++index;
                lengthen_at(index);
            }
            buckets_[index] = std::move(slot);
        }
    }

    HashDelegate<T> hash_func_;
    EqualityDelegate<T> equal_func_;
    std::vector<Slot> buckets_;
    uint32_t n_items_ = 0;
    uint32_t n_buckets_ = initial_buckets;
    uint32_t n_collisions_ = 0;
};

} // namespace Quorvale::DataStructures
