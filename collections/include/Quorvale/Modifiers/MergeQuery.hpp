#pragma once
// Flattens a sequence of sequences: the elements of each inner sequence in turn. An
// inner sequence is opened only when the one before it is used up.

#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class MergeQuery final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersMergeQuery", Enumerable<T>)

    using Inner = std::shared_ptr<Enumerable<T>>;

    // `input` must be set; create() checks it.
    explicit MergeQuery(std::shared_ptr<Enumerable<Inner>> input) : input_(std::move(input)) {}

    static std::shared_ptr<MergeQuery> create(std::shared_ptr<Enumerable<Inner>> input)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::MergeQuery::create", "input != NULL"))
            return nullptr;
        return std::make_shared<MergeQuery>(std::move(input));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return make_advance_tracker(
            [outer = input_->get_tracker(), inner = std::unique_ptr<Tracker<T>>()]() mutable -> std::optional<T> {
                while (!inner || !inner->has_next()) {
                    if (!outer->has_next())
                        return std::nullopt;
                    inner.reset();
                    // A missing inner sequence is passed over, as a tracker request on nothing gives nothing.
                    if (Inner sequence = outer->get_next();
                        detail::require(sequence != nullptr, "Quorvale::Enumerable::get_tracker", "self != NULL"))
                        inner = sequence->get_tracker();
                }
                return inner->get_next();
            });
    }

    // Unknown without a pass, whatever the inner sequences could tell.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

    // Each inner sequence runs its own iteration, so its overrides apply and nothing is
    // fetched ahead. A missing inner sequence is passed over, as the tracker passes it.
    bool iterate_if(const PredicateDelegate<T>& handler) override
    {
        return input_->iterate_if([&](const Inner& inner) {
            if (!detail::require(inner != nullptr, "Quorvale::Modifiers::MergeQuery::iterate_if", "i != NULL"))
                return true;
            return inner->iterate_if(handler);
        });
    }

private:
    std::shared_ptr<Enumerable<Inner>> input_;
};

} // namespace Quorvale::Modifiers
