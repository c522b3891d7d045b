#pragma once
// The elements that share a key, with that key: what group_by, adjacent grouping and
// catalogues give. Its elements are those of its items sequence, read live.

#include <memory>
#include <utility>

#include "Enumerable.hpp"
#include "EnumerableCategory.hpp"
#include "EnumerableInfo.hpp"
#include "Log.hpp"
#include "detail/ListSequence.hpp"

namespace Quorvale {

template <class TKey, class TItems> class Grouping : public Enumerable<TItems> {
public:
    QUORVALE_TYPE("QuorvaleGrouping", Enumerable<TItems>)

    // `items` is required: without it the grouping forwards to an empty sequence and the
    // precondition is logged.
    Grouping(TKey key, std::shared_ptr<Enumerable<TItems>> items) : key_(std::move(key)), items_(std::move(items))
    {
        if (!detail::require(items_ != nullptr, "Quorvale::Grouping::Grouping", "items != NULL"))
            items_ = std::make_shared<detail::ListSequence<TItems>>(std::vector<TItems>{});
    }

    const TKey& get_key() const noexcept { return key_; }
    const std::shared_ptr<Enumerable<TItems>>& get_items() const noexcept { return items_; }

    std::unique_ptr<Tracker<TItems>> get_tracker() override { return items_->get_tracker(); }
    std::optional<uint32_t> peek_count() override { return items_->peek_count(); }
    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::PROXY, *items_);
    }

private:
    TKey key_;
    std::shared_ptr<Enumerable<TItems>> items_;
};

} // namespace Quorvale
