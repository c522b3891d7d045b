#pragma once
// A fixed-length array of T read and written by position.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/Addressable.hpp"
#include "../detail/ArrayAccess.hpp"

namespace Quorvale::DataStructures {

template <class T> class Buffer : public virtual Addressable<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresBuffer", Enumerable<T>, Lot<T>, ReadOnlyAddressable<T>, Addressable<T>)

    // `size` positions holding T{} until written.
    explicit Buffer(uint32_t size) : items_(detail::empty_slots<T>(size)) {}
    // Takes over `array` and the elements in it.
    explicit Buffer(std::vector<T> array) : items_(std::move(array)) {}

    T get(uint32_t index) override
    {
        if (index >= items_.size())
            throw detail::buffer_bounds_error("access", index, items_.size());
        return items_[index];
    }

    void set(uint32_t index, const T& item) override
    {
        if (index >= items_.size())
            throw detail::buffer_bounds_error("set", index, items_.size());
        T copy = item;
        items_[index] = std::move(copy);
    }

    std::optional<T> try_get(uint32_t index) override
    {
        try {
            return get(index);
        } catch (const Error&) {
            return std::nullopt;
        }
    }

    std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) override
    {
        return detail::first_index_in(items_, predicate);
    }

    uint32_t get_length() override { return static_cast<uint32_t>(items_.size()); }

    // Reads each position when it is reached, so it sees writes ahead of it.
    std::unique_ptr<Tracker<T>> get_tracker() override { return detail::array_tracker(shared_from(this), items_); }

    std::optional<uint32_t> peek_count() override { return get_length(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

private:
    std::vector<T> items_;
};

} // namespace Quorvale::DataStructures
