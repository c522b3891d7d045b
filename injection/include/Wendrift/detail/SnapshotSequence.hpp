#pragma once
// A sequence that takes a snapshot of its changing source each time it is traversed, and
// the fixed lists the container hands out, which are immutable buffers.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The whole library: a concrete sequence needs every virtual operation defined.
#include <Quorvale/Quorvale.hpp>

namespace Wendrift::detail {

template <class T> class SnapshotSequence final : public Quorvale::Enumerable<T> {
public:
    QUORVALE_TYPE("WendriftSnapshotSequence", Quorvale::Enumerable<T>)

    using Items = std::shared_ptr<const std::vector<T>>;
    using Source = std::function<Items()>;

    explicit SnapshotSequence(Source source) : source_(std::move(source)) {}

    std::unique_ptr<Quorvale::Tracker<T>> get_tracker() override
    {
        auto items = source_();
        auto index = std::make_shared<size_t>(0);
        return Quorvale::make_lambda_tracker([items, index] { return *index < items->size(); },
                                             [items, index] { return (*items)[(*index)++]; });
    }

    // The source may change between traversals.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override
    {
        return Quorvale::EnumerableInfo::new_infer_ultimate(*this, Quorvale::EnumerableCategory::COMPUTED);
    }

private:
    Source source_;
};

// A fixed list as an immutable buffer.
template <class T> std::shared_ptr<Quorvale::DataStructures::ImmutableBuffer<T>> fixed_sequence(std::vector<T> items)
{
    return std::make_shared<Quorvale::DataStructures::ImmutableBuffer<T>>(std::move(items));
}

// A sequence that calls `read` (giving a std::vector<T>) on every traversal.
template <class T, class Read> std::shared_ptr<Quorvale::Enumerable<T>> lazy_sequence(Read read)
{
    return std::make_shared<SnapshotSequence<T>>(
        [read = std::move(read)] { return std::make_shared<const std::vector<T>>(read()); });
}

} // namespace Wendrift::detail
