#pragma once
// A traversal of elements that nothing writes while they live (an array wrapper's, an
// immutable buffer's): it hands out the rest of them at once through take_stored().

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "../Tracker.hpp"

namespace Quorvale::detail {

template <class T> class StorageTracker final : public Tracker<T> {
    static_assert(!std::is_same_v<T, bool>, "a vector of bool keeps no array of elements");

public:
    // `items` shares ownership of the structure that holds them.
    explicit StorageTracker(std::shared_ptr<const std::vector<T>> items)
        : position_(items->data()), end_(items->data() + items->size()), items_(std::move(items))
    {
    }

    bool has_next() override { return position_ != end_; }
    T get_next() override { return *position_++; }

    std::span<const T> take_stored() override
    {
        std::span<const T> run(position_, end_);
        position_ = end_;
        return run;
    }

private:
    const T* position_;
    const T* end_;
    std::shared_ptr<const std::vector<T>> items_;
};

} // namespace Quorvale::detail
