#pragma once
// A traversal of an array that may be written meanwhile (a buffer's): each position is
// read when it is taken, so writes ahead of the traversal are seen.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "../Tracker.hpp"

namespace Quorvale::detail {

template <class T> class PositionTracker final : public Tracker<T> {
public:
    // `items` shares ownership of the structure that holds them; their length is fixed.
    explicit PositionTracker(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}

    bool has_next() override { return index_ < items_->size(); }
    T get_next() override { return (*items_)[index_++]; }

private:
    std::shared_ptr<const std::vector<T>> items_;
    size_t index_ = 0;
};

} // namespace Quorvale::detail
