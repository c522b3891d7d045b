#pragma once
// Pairs each element with its zero-based position in the pass.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../PositionItemPair.hpp"
#include "../Tracker.hpp"

namespace Quorvale::Modifiers {

template <class T> class Position final : public Enumerable<PositionItemPair<T>> {
public:
    QUORVALE_TYPE("QuorvaleModifiersPosition", Enumerable<PositionItemPair<T>>)

    // Counts the elements of one pass of its input; it needs nothing of the operator.
    class PositionTracker final : public Tracker<PositionItemPair<T>> {
    public:
        explicit PositionTracker(Enumerable<T>& input) : base_tracker_(input.get_tracker()) {}

        bool has_next() override { return base_tracker_->has_next(); }

        PositionItemPair<T> get_next() override
        {
            // Positions past the signed 32-bit range wrap rather than overflow.
            auto position = static_cast<int32_t>(next_position_++);
            return {position, base_tracker_->get_next()};
        }

    private:
        std::unique_ptr<Tracker<T>> base_tracker_;
        uint32_t next_position_ = 0;
    };

    // `input` must be set; create() checks it.
    explicit Position(std::shared_ptr<Enumerable<T>> input) : input_(std::move(input)) {}

    static std::shared_ptr<Position> create(std::shared_ptr<Enumerable<T>> input)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Position::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Position>(std::move(input));
    }

    std::unique_ptr<Tracker<PositionItemPair<T>>> get_tracker() override
    {
        return std::make_unique<PositionTracker>(*input_);
    }

    std::optional<uint32_t> peek_count() override { return input_->peek_count(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
};

} // namespace Quorvale::Modifiers
