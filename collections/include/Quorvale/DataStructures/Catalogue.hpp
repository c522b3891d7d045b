#pragma once
// The multi-map: each key has a series of values in arrival order. Its length and count
// are the number of values; its traversal gives one grouping per key over that key's
// live series. A reader-writer lock guards the key table; a series locks its own changes
// (the catalogue's lock is always taken first).
//
// Traversals and views take a snapshot of the key table under the reader lock when they
// start and then read only series, which are safe beside writers. Writers read their
// input sequences before taking the lock, so an input may read this very catalogue.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "../Delegates.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Grouping.hpp"
#include "../Interfaces/CategoryIndex.hpp"
#include "../Log.hpp"
#include "../detail/ListSequence.hpp"
#include "../detail/ViewSequence.hpp"
#include "Dictionary.hpp"
#include "Series.hpp"

namespace Quorvale::DataStructures {

template <class TKey, class TValue> class Catalogue : public virtual CategoryIndex<TKey, TValue> {
public:
    using GroupingType = Grouping<TKey, TValue>;
    using Values = Series<TValue>;

    QUORVALE_TYPE("QuorvaleDataStructuresCatalogue", Enumerable<std::shared_ptr<GroupingType>>,
                  Lot<std::shared_ptr<GroupingType>>, ReadOnlyCategoryIndex<TKey, TValue>, CategoryIndex<TKey, TValue>)

    // Without a function the key type's default hash or equality applies.
    explicit Catalogue(HashDelegate<TKey> key_hash_func = nullptr, EqualityDelegate<TKey> key_equal_func = nullptr)
        : lookup_(std::make_shared<Dictionary<TKey, std::shared_ptr<Values>>>(std::move(key_hash_func),
                                                                             std::move(key_equal_func)))
    {
    }

    uint32_t get_length() override
    {
        std::shared_lock lock(lock_);
        return item_count_.load();
    }
    std::optional<uint32_t> peek_count() override { return item_count_.load(); }

    std::unique_ptr<Tracker<std::shared_ptr<GroupingType>>> get_tracker() override
    {
        std::vector<std::shared_ptr<GroupingType>> groupings;
        std::shared_lock lock(lock_);
        lookup_->iterate([&](const auto& entry) {
            groupings.push_back(std::make_shared<GroupingType>(entry->get_key(), entry->get_value()));
        });
        return detail::snapshot_tracker(std::move(groupings));
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

    void add(const TKey& key, const TValue& value) override
    {
        std::unique_lock lock(lock_);
        values_of(key)->add(value);
        ++item_count_;
    }

    // An empty input adds no key: only `set` keeps a key without values.
    void add_all(const TKey& key, const std::shared_ptr<Enumerable<TValue>>& values) override
    {
        if (!detail::require(values != nullptr, "Quorvale::DataStructures::Catalogue::add_all", "values != NULL"))
            return;
        auto incoming = read(*values);
        if (!incoming->any())
            return;
        std::unique_lock lock(lock_);
        values_of(key)->add_all(incoming);
        item_count_ += incoming->count();
    }

    // A grouping taken before keeps showing the values it had.
    void set(const TKey& key, const std::shared_ptr<Enumerable<TValue>>& values) override
    {
        if (!detail::require(values != nullptr, "Quorvale::DataStructures::Catalogue::set", "values != NULL"))
            return;
        auto series = values->to_series();
        std::unique_lock lock(lock_);
        if (auto old = lookup_->try_get(key))
            item_count_ -= (*old)->get_length();
        lookup_->set(key, series);
        item_count_ += series->get_length();
    }

    void remove_from(const TKey& key, const TValue& item, const EqualityDelegate<TValue>& equator = nullptr) override
    {
        std::unique_lock lock(lock_);
        if (auto series = lookup_->try_get(key))
            change(key, **series, [&](Values& values) { values.remove(item, equator); });
    }

    void remove_all_from(const TKey& key, const std::shared_ptr<Enumerable<TValue>>& items,
                         const EqualityDelegate<TValue>& equator = nullptr) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::Catalogue::remove_all_from", "items != NULL"))
            return;
        auto removed = read(*items);
        std::unique_lock lock(lock_);
        if (auto series = lookup_->try_get(key))
            change(key, **series, [&](Values& values) { values.remove_all(removed, equator); });
    }

    void remove(const TValue& item, const EqualityDelegate<TValue>& equator = nullptr) override
    {
        std::unique_lock lock(lock_);
        for (const auto& entry : entries())
            change(entry->get_key(), *entry->get_value(), [&](Values& values) { values.remove(item, equator); });
    }

    void remove_all(const std::shared_ptr<Enumerable<TValue>>& items,
                    const EqualityDelegate<TValue>& equator = nullptr) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::Catalogue::remove_all", "items != NULL"))
            return;
        auto removed = read(*items);
        std::unique_lock lock(lock_);
        for (const auto& entry : entries())
            change(entry->get_key(), *entry->get_value(),
                   [&](Values& values) { values.remove_all(removed, equator); });
    }

    bool clear_key(const TKey& key) override
    {
        std::unique_lock lock(lock_);
        auto series = lookup_->remove(key);
        if (series)
            item_count_ -= (*series)->get_length();
        return series.has_value();
    }

    void clear() override
    {
        std::unique_lock lock(lock_);
        lookup_->clear();
        item_count_ = 0;
    }

    // A grouping of the key as given over the key's live series.
    std::shared_ptr<GroupingType> try_get(const TKey& key) override
    {
        std::shared_lock lock(lock_);
        auto series = lookup_->try_get(key);
        return series ? std::make_shared<GroupingType>(key, *series) : nullptr;
    }

    // The key's earliest value.
    std::optional<TValue> try_get_any(const TKey& key) override
    {
        std::shared_lock lock(lock_);
        auto series = lookup_->try_get(key);
        if (!series)
            return std::nullopt;
        auto tracker = (*series)->get_tracker();
        if (!tracker->has_next())
            return std::nullopt;
        return tracker->get_next();
    }

    bool has(const TKey& key) override
    {
        std::shared_lock lock(lock_);
        return lookup_->has(key);
    }

    std::shared_ptr<Enumerable<TKey>> get_keys() override
    {
        auto self = shared_from(this);
        return std::make_shared<detail::ViewSequence<TKey>>(
            [self] {
                std::shared_lock lock(self->lock_);
                return detail::snapshot_tracker(self->lookup_->get_keys()->to_array());
            },
            [self]() -> std::optional<uint32_t> {
                std::shared_lock lock(self->lock_);
                return self->lookup_->get_length();
            },
            [self] { return self->get_info(); });
    }

    // Every value of every key: keys in the table's order, each key's values in arrival order.
    std::shared_ptr<Enumerable<TValue>> get_values() override
    {
        auto self = shared_from(this);
        return std::make_shared<detail::ViewSequence<TValue>>(
            [self]() -> std::unique_ptr<Tracker<TValue>> {
                std::vector<std::shared_ptr<Values>> series;
                {
                    std::shared_lock lock(self->lock_);
                    series = self->lookup_->get_values()->to_array();
                }
                return std::make_unique<FlatTracker>(std::move(series));
            },
            nullptr, [self] { return self->get_info(); });
    }

private:
    using Entry = typename Dictionary<TKey, std::shared_ptr<Values>>::Entry;

    // Walks the values of several series in turn.
    class FlatTracker final : public Tracker<TValue> {
    public:
        explicit FlatTracker(std::vector<std::shared_ptr<Values>> series) : series_(std::move(series)) {}

        bool has_next() override
        {
            while (!(current_ && current_->has_next())) {
                if (next_series_ == series_.size())
                    return false;
                current_ = series_[next_series_++]->get_tracker();
            }
            return true;
        }

        TValue get_next() override { return current_->get_next(); }

    private:
        std::vector<std::shared_ptr<Values>> series_;
        size_t next_series_ = 0;
        std::unique_ptr<Tracker<TValue>> current_;
    };

    static std::shared_ptr<Enumerable<TValue>> read(Enumerable<TValue>& items)
    {
        return std::make_shared<detail::ListSequence<TValue>>(items.to_array());
    }

    // Under the writer lock: the key's series, made when the key is new.
    std::shared_ptr<Values> values_of(const TKey& key)
    {
        if (auto series = lookup_->try_get(key))
            return *series;
        auto series = std::make_shared<Values>();
        lookup_->set(key, series);
        return series;
    }

    std::vector<Entry> entries() { return lookup_->to_array(); }

    // Under the writer lock: applies `removal` to a key's series, keeps the count, and
    // drops the key when its series is left empty.
    template <class Removal> void change(const TKey& key, Values& values, const Removal& removal)
    {
        uint32_t before = values.get_length();
        removal(values);
        uint32_t after = values.get_length();
        item_count_ -= before - after;
        if (after == 0 && before != 0)
            lookup_->remove(key);
    }

    std::shared_mutex lock_;
    std::shared_ptr<Dictionary<TKey, std::shared_ptr<Values>>> lookup_;
    // Read without the lock by peek_count.
    std::atomic<uint32_t> item_count_{0};
};

} // namespace Quorvale::DataStructures
