/*
 * Moves the given vector into a shared, const list that trackers capture, so a traversal keeps the
 * items alive even after the sequence itself is gone. Each tracker keeps its own position. The
 * count is known without a pass.
 */
#pragma once
// A small immutable in-memory sequence over a shared list, for the library's own
// bookkeeping (the sources of a description).

#include <memory>
#include <vector>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"

namespace Quorvale::detail {

template <class T> class ListSequence final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleListSequence", Enumerable<T>)

    explicit ListSequence(std::vector<T> items) : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}

    const std::vector<T>& items() const noexcept { return *items_; }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        // One index shared by both lambdas, so that has_next and get_next see the same position;
        // each tracker makes its own, starting at 0.
        auto index = std::make_shared<size_t>(0);
        return make_lambda_tracker([items = items_, index] { return *index < items->size(); },
                                   [items = items_, index] { return (*items)[(*index)++]; });
    }

    // The list never changes, so its size is the count without reading it.
    std::optional<uint32_t> peek_count() override { return static_cast<uint32_t>(items_->size()); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

private:
    std::shared_ptr<const std::vector<T>> items_;
};

} // namespace Quorvale::detail
