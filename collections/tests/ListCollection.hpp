/*
 * Implements an addressable collection as a thin layer over a public std::vector, so that the
 * library's default operations run against plain list storage. Index reads through get and try_get
 * raise the public reads counter. Searches, writes and removals work on the vector directly and
 * leave the counter alone. Instances come from list_collection, which places each one in a
 * std::shared_ptr.
 */
#pragma once
// A minimal addressable collection over a list, so that the interfaces' default
// operations can be tested apart from any data structure. It counts its reads.

#include <Quorvale/Quorvale.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuorvaleTests {

template <class T> class ListCollection : public Quorvale::AddressableCollection<T> {
public:
    QUORVALE_TYPE("ListCollection", Quorvale::AddressableCollection<T>)

    explicit ListCollection(std::vector<T> initial = {}) : items(std::move(initial)) {}

    // The tracker receives a shared pointer to this collection from shared_from, not the raw this
    // pointer.
    std::unique_ptr<Quorvale::Tracker<T>> get_tracker() override
    {
        return std::make_unique<Quorvale::AddressableTracker<T>>(Quorvale::shared_from(this));
    }
    // The count is always known: it is the current vector length.
    std::optional<uint32_t> peek_count() override { return get_length(); }
    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override
    {
        return Quorvale::EnumerableInfo::new_infer_ultimate(*this, Quorvale::EnumerableCategory::IN_MEMORY);
    }
    uint32_t get_length() override { return static_cast<uint32_t>(items.size()); }

    T get(uint32_t index) override
    {
        // An index equal to the length is already out of range. For three items, get(3) throws
        // with the text "index 3" and leaves reads unchanged.
        if (index >= items.size())
            throw Quorvale::IndexError(Quorvale::IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                                       "index " + std::to_string(index));
        ++reads;
        return items[index];
    }
    std::optional<T> try_get(uint32_t index) override
    {
        if (index >= items.size())
            return std::nullopt;
        // Counted only after the bound check, so a miss returns nullopt without counting.
        ++reads;
        return items[index];
    }
    std::optional<uint32_t> first_index_of(const Quorvale::PredicateDelegate<T>& predicate) override
    {
        // Scans the vector itself rather than calling get, so a search never changes reads.
        for (uint32_t i = 0; i < items.size(); ++i)
            if (predicate(items[i]))
                return i;
        return std::nullopt;
    }
    void set(uint32_t index, const T& item) override
    {
        if (index >= items.size())
            throw Quorvale::IndexError(Quorvale::IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                                       "index " + std::to_string(index));
        items[index] = item;
    }
    void add(const T& item) override { items.push_back(item); }
    void remove_first_where(const Quorvale::PredicateDelegate<T>& predicate) override
    {
        // Only the lowest matching index is erased. With no match the list stays as it was.
        if (auto index = first_index_of(predicate))
            items.erase(items.begin() + *index);
    }
    void remove_all_where(const Quorvale::PredicateDelegate<T>& predicate) override
    {
        std::erase_if(items, [&](const T& item) { return predicate(item); });
    }
    void clear() override { items.clear(); }
    void remove_at(uint32_t index) override { items.erase(items.begin() + index); }
    void insert_at(uint32_t index, const T& item) override { items.insert(items.begin() + index, item); }

    std::vector<T> items;
    // Successful element reads through get or try_get since construction.
    int reads = 0;
};

template <class T> auto list_collection(std::vector<T> items = {})
{
    return std::make_shared<ListCollection<T>>(std::move(items));
}

} // namespace QuorvaleTests
