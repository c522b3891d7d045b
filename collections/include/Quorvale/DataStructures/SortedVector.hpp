#pragma once
// A collection kept in ascending order by a compare function, readable by position. Equal
// elements are allowed. Changes are serialised by a recursive mutex; reads go straight to
// the inner vector, which guards itself.

#include <compare>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "../Comparable.hpp"
#include "../Delegates.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/Collection.hpp"
#include "../Interfaces/ReadOnlyAddressable.hpp"
#include "../Log.hpp"
#include "../Operators/Comparison.hpp"
#include "../detail/ElementTraits.hpp"
#include "Vector.hpp"

namespace Quorvale::DataStructures {

template <class T> class SortedVector : public virtual ReadOnlyAddressable<T>, public virtual Collection<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresSortedVector", Enumerable<T>, Lot<T>, ReadOnlyCollection<T>,
                  ReadOnlyAddressable<T>, Collection<T>)

    // `comparitor` answers below zero when its first argument comes first; without one the
    // default comparison of T orders the elements.
    explicit SortedVector(CompareDelegate<T> comparitor = nullptr)
        : vector_(std::make_shared<Vector<T>>()),
          comparitor_(comparitor ? std::move(comparitor) : default_comparison())
    {
    }

    void add(const T& item) override
    {
        std::lock_guard lock(mutex_);
        vector_->insert_at(insertion_position(item), item);
    }

    // Reads `items` first, so a source that reaches this vector (the vector itself) sees
    // none of the additions and ends. Each addition then locks on its own, so other
    // threads' changes may fall between them.
    void add_all(const std::shared_ptr<Enumerable<T>>& items) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::SortedVector::add_all", "items != NULL"))
            return;
        for (const T& element : items->to_array())
            add(element);
    }

    void remove_first_where(const PredicateDelegate<T>& predicate) override
    {
        std::lock_guard lock(mutex_);
        vector_->remove_first_where(predicate);
    }

    void remove_all_where(const PredicateDelegate<T>& predicate) override
    {
        std::lock_guard lock(mutex_);
        vector_->remove_all_where(predicate);
    }

    void clear() override
    {
        std::lock_guard lock(mutex_);
        vector_->clear();
    }

    T get(uint32_t index) override { return vector_->get(index); }
    std::optional<T> try_get(uint32_t index) override { return vector_->try_get(index); }
    std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) override
    {
        return vector_->first_index_of(predicate);
    }

    uint32_t get_length() override { return vector_->get_length(); }
    std::optional<uint32_t> peek_count() override { return vector_->count(); }

    // Ascending order.
    std::unique_ptr<Tracker<T>> get_tracker() override { return vector_->get_tracker(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

private:
    static CompareDelegate<T> default_comparison()
    {
        if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                      detail::object_implements_v<T, Comparable> || std::three_way_comparable<T> ||
                      requires(const T& a, const T& b) { a < b; }) {
            return Operators::comparison<T>();
        } else {
            return [](const T&, const T&) -> int {
                detail::fatal(("Quorvale: the element type " + type_of<T>().name() + " has no default ordering").c_str());
            };
        }
    }

    // comparitor(item, element at `index`), or nothing at or past the count (an index
    // below 0 wraps past it).
    std::optional<int> compare_index(const T& item, uint32_t index, uint32_t count)
    {
        if (index >= count)
            return std::nullopt;
        return comparitor_(item, vector_->get_or_default(index));
    }

    // Settles in at most four comparisons an element that belongs at or next to either
    // end, in front of any equal element there; the rest goes to the binary search.
    uint32_t insertion_position(const T& item)
    {
        const uint32_t n = vector_->get_length();
        if (n == 0)
            return 0;
        int last = *compare_index(item, n - 1, n);
        if (last == 0)
            return n - 1;
        if (last > 0)
            return n;
        auto second_last = compare_index(item, n - 2, n);
        if (!second_last || *second_last > 0)
            return n - 1;
        if (*compare_index(item, 0, n) <= 0)
            return 0;
        auto second = compare_index(item, 1, n);
        if (!second || *second < 0)
            return 1;
        uint32_t position = 0;
        this->binary_search([&](const T& element) { return comparitor_(item, element); }, &position);
        return position;
    }

    std::shared_ptr<Vector<T>> vector_;
    std::recursive_mutex mutex_;
    CompareDelegate<T> comparitor_;
};

} // namespace Quorvale::DataStructures
