#pragma once
// A fixed-length array of T whose indexes wrap around its length. Its traversal never
// ends; once() gives one lap.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/Addressable.hpp"
#include "../LambdaTracker.hpp"
#include "../detail/ArrayAccess.hpp"

namespace Quorvale::DataStructures {

template <class T> class RingBuffer : public virtual Addressable<T> {
public:
    QUORVALE_TYPE("QuorvaleDataStructuresRingBuffer", Enumerable<T>, Lot<T>, ReadOnlyAddressable<T>, Addressable<T>)

    // `size` positions holding T{} until written.
    explicit RingBuffer(uint32_t size) : items_(detail::empty_slots<T>(size)) {}
    // Takes over `array` and the elements in it.
    explicit RingBuffer(std::vector<T> array) : items_(std::move(array)) {}

    // The element at `index` modulo the length. A ring of length 0 has no position at all
    // and refuses every index with the buffer's bounds error.
    T get(uint32_t index) override
    {
        if (items_.empty())
            throw detail::buffer_bounds_error("access", index, 0);
        return items_[slot(index)];
    }

    void set(uint32_t index, const T& item) override
    {
        if (items_.empty())
            throw detail::buffer_bounds_error("set", index, 0);
        T copy = item;
        items_[slot(index)] = std::move(copy);
    }

    std::optional<T> try_get(uint32_t index) override
    {
        if (items_.empty())
            return std::nullopt;
        return get(index);
    }

    // The first accepted position of one lap.
    std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) override
    {
        return detail::first_index_in(items_, predicate);
    }

    uint32_t get_length() override { return static_cast<uint32_t>(items_.size()); }

    // The length, or the matches of one lap.
    uint32_t count(const PredicateDelegate<T>& predicate = nullptr) override
    {
        if (!predicate)
            return get_length();
        return once()->count(predicate);
    }

    // Endless while the ring has a position: it wraps from the last back to the first.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        auto position = std::make_shared<size_t>(0);
        return make_lambda_tracker([self = shared_from(this)] { return !self->items_.empty(); },
                                   [self = shared_from(this), position] {
                                       T element = self->items_[*position];
                                       *position = (*position + 1) % self->items_.size();
                                       return element;
                                   });
    }

    // Unknown: a traversal never ends.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

    // Positions 0 to length - 1 once, read when traversed, so it sees later writes.
    std::shared_ptr<Enumerable<T>> once() { return this->take(get_length()); }

private:
    size_t slot(uint32_t index) const { return index % items_.size(); }

    std::vector<T> items_;
};

} // namespace Quorvale::DataStructures
