#pragma once
// A live view that a structure hands out (the keys or values of a dictionary or a
// catalogue): each traversal asks the structure afresh through the captured callables,
// which keep the structure alive.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"

namespace Quorvale::detail {

template <class T> class ViewSequence final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleView", Enumerable<T>)

    using TrackerFactory = std::function<std::unique_ptr<Tracker<T>>()>;
    using CountFunction = std::function<std::optional<uint32_t>()>;
    using InfoFunction = std::function<std::shared_ptr<EnumerableInfo>()>;

    // `source_info` describes the structure viewed.
    ViewSequence(TrackerFactory tracker, CountFunction count, InfoFunction source_info)
        : tracker_(std::move(tracker)), count_(std::move(count)), source_info_(std::move(source_info))
    {
    }

    std::unique_ptr<Tracker<T>> get_tracker() override { return tracker_(); }
    std::optional<uint32_t> peek_count() override { return count_ ? count_() : std::nullopt; }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer(*this, EnumerableCategory::COMPUTED, {source_info_()});
    }

private:
    TrackerFactory tracker_;
    CountFunction count_;
    InfoFunction source_info_;
};

// A tracker over a list taken when the traversal starts.
template <class T> std::unique_ptr<Tracker<T>> snapshot_tracker(std::vector<T> items)
{
    auto list = std::make_shared<std::vector<T>>(std::move(items));
    auto index = std::make_shared<size_t>(0);
    return make_lambda_tracker([list, index] { return *index < list->size(); },
                               [list, index] { return (*list)[(*index)++]; });
}

} // namespace Quorvale::detail
