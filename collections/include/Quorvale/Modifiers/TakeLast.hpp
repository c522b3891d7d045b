#pragma once
// Only the last n elements, in input order. Each pass reads the whole input into a ring
// of n slots before it yields anything.

#include <algorithm>
#include <cstdint>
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

template <class T> class TakeLast final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersTakeLast", Enumerable<T>)

    // `input` must be set; create() checks it.
    TakeLast(std::shared_ptr<Enumerable<T>> input, uint32_t count) : input_(std::move(input)), n_items_(count) {}

    static std::shared_ptr<TakeLast> create(std::shared_ptr<Enumerable<T>> input, uint32_t count)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::TakeLast::create", "input != NULL"))
            return nullptr;
        return std::make_shared<TakeLast>(std::move(input), count);
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        struct Pass {
            std::vector<T> ring; // slot i holds the latest element read at a position ≡ i (mod n)
            uint64_t read_index = 0;
            uint64_t write_index = 0;
        };
        auto pass = std::make_shared<Pass>();
        // A ring of no slots cannot be written: the pass is empty and reads nothing.
        if (n_items_ > 0) {
            auto input = input_->iterator();
            while (input->has_next()) {
                T element = input->get_next();
                if (pass->ring.size() < n_items_)
                    pass->ring.push_back(std::move(element));
                else
                    pass->ring[pass->write_index % n_items_] = std::move(element);
                ++pass->write_index;
            }
            pass->read_index = pass->write_index - pass->ring.size();
        }
        return make_lambda_tracker([pass] { return pass->read_index < pass->write_index; },
                                   [pass]() -> T { return pass->ring[pass->read_index++ % pass->ring.size()]; });
    }

    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        return std::min(*count, n_items_);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    std::shared_ptr<Enumerable<T>> input_;
    uint32_t n_items_;
};

} // namespace Quorvale::Modifiers
