#pragma once
// The elements back to front. Each pass copies the whole input before it yields the
// first element, so a change of the input shows in the next pass.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class Reverse final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersReverse", Enumerable<T>)

    // `input` must be set; create() checks it.
    explicit Reverse(std::shared_ptr<Enumerable<T>> input) : input_(std::move(input)) {}

    static std::shared_ptr<Reverse> create(std::shared_ptr<Enumerable<T>> input)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Reverse::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Reverse>(std::move(input));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        auto items = std::make_shared<std::vector<T>>();
        if (auto known = input_->peek_count())
            items->reserve(*known);
        input_->iterate([&](const T& element) { items->push_back(element); });
        auto remaining = std::make_shared<size_t>(items->size());
        return make_lambda_tracker([remaining] { return *remaining > 0; },
                                   [items, remaining]() -> T { return (*items)[--*remaining]; });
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
