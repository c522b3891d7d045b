#pragma once
// A sequence that takes a snapshot of its source each time it is traversed: lazily
// over a changing source, or over a fixed list (the stand-in for an immutable buffer).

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

    // `fixed` tells that the source always gives the same list, so its count is known.
    SnapshotSequence(Source source, bool fixed) : source_(std::move(source)), fixed_(fixed) {}

    std::unique_ptr<Quorvale::Tracker<T>> get_tracker() override
    {
        auto items = source_();
        auto index = std::make_shared<size_t>(0);
        return Quorvale::make_lambda_tracker([items, index] { return *index < items->size(); },
                                             [items, index] { return (*items)[(*index)++]; });
    }

    std::optional<uint32_t> peek_count() override
    {
        if (!fixed_)
            return std::nullopt;
        return static_cast<uint32_t>(source_()->size());
    }

    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override
    {
        return Quorvale::EnumerableInfo::new_infer_ultimate(
            *this, fixed_ ? Quorvale::EnumerableCategory::IN_MEMORY : Quorvale::EnumerableCategory::COMPUTED);
    }

private:
    Source source_;
    bool fixed_;
};

// A sequence of a fixed list.
template <class T> std::shared_ptr<Quorvale::Enumerable<T>> fixed_sequence(std::vector<T> items)
{
    auto shared = std::make_shared<const std::vector<T>>(std::move(items));
    return std::make_shared<SnapshotSequence<T>>([shared] { return shared; }, true);
}

// A sequence that calls `read` (giving a std::vector<T>) on every traversal.
template <class T, class Read> std::shared_ptr<Quorvale::Enumerable<T>> lazy_sequence(Read read)
{
    return std::make_shared<SnapshotSequence<T>>(
        [read = std::move(read)] { return std::make_shared<const std::vector<T>>(read()); }, false);
}

} // namespace Wendrift::detail
