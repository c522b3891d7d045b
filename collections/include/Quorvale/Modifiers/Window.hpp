#pragma once
// Every run of a fixed number of consecutive elements: a window sliding by one element.
// An input shorter than the window gives one short window of all its elements; an empty
// one gives none.
//
// A pass reads the first size - 1 elements when it starts and then one element per
// window. It keeps the last elements read in a queue of at most `window_size`, and each
// window is an immutable buffer of copies, so a window taken stays as it is.

#include <cstdint>
#include <deque>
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

template <class T> class Window final : public Enumerable<std::shared_ptr<Enumerable<T>>> {
public:
    using Piece = std::shared_ptr<Enumerable<T>>;

    QUORVALE_TYPE("QuorvaleModifiersWindow", Enumerable<Piece>)

    // `input` must be set and `window_size` above 0; create() checks both.
    Window(std::shared_ptr<Enumerable<T>> input, uint32_t window_size)
        : window_size_(window_size), input_(std::move(input))
    {
    }

    static std::shared_ptr<Window> create(std::shared_ptr<Enumerable<T>> input, uint32_t window_size)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Window::create", "input != NULL")
            || !detail::require(window_size > 0, "Quorvale::Modifiers::Window::create", "window_size > 0"))
            return nullptr;
        return std::make_shared<Window>(std::move(input), window_size);
    }

    std::unique_ptr<Tracker<Piece>> get_tracker() override
    {
        struct Pass {
            std::unique_ptr<Tracker<T>> input;
            std::deque<T> items;
            bool sliding = false; // the input still had an element once the first were read
            bool short_left = false; // the one short window is still to come
        };
        auto pass = std::make_shared<Pass>(Pass {input_->get_tracker(), {}});
        while (pass->items.size() + 1 < window_size_ && pass->input->has_next())
            pass->items.push_back(pass->input->get_next());
        pass->sliding = pass->input->has_next();
        pass->short_left = !pass->sliding && !pass->items.empty();
        return make_lambda_tracker([pass] { return pass->short_left || (pass->sliding && pass->input->has_next()); },
                                   [pass, size = window_size_]() -> Piece {
                                       if (pass->short_left) {
                                           pass->short_left = false;
                                       } else {
                                           pass->items.push_back(pass->input->get_next());
                                           if (pass->items.size() > size)
                                               pass->items.pop_front();
                                       }
                                       return std::make_shared<DataStructures::ImmutableBuffer<T>>(
                                           std::vector<T>(pass->items.begin(), pass->items.end()));
                                   });
    }

    // 0 for an empty input, 1 for one shorter than the window, else one per window start.
    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        if (*count == 0)
            return 0u;
        if (*count < window_size_)
            return 1u;
        return *count - window_size_ + 1;
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    uint32_t window_size_;
    std::shared_ptr<Enumerable<T>> input_;
};

} // namespace Quorvale::Modifiers
