#pragma once
// The integers from a start towards a stop (not included) in steps of a stride.

#include <cstdint>
#include <memory>
#include <optional>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"

namespace Quorvale::Generators {

class Range final : public Enumerable<int> {
public:
    QUORVALE_TYPE("QuorvaleGeneratorsRange", Enumerable<int>)

    // A positive stride counts up while below `end`; a zero or negative one counts down
    // while above it, so a zero stride from above `end` gives `initial` for ever.
    Range(int32_t initial, int32_t end, int32_t stride) : start_(initial), stop_(end), stride_(stride) {}

    std::unique_ptr<Tracker<int>> get_tracker() override
    {
        // The position is 64 bits wide, so a last step past the int32 limit still ends.
        auto position = std::make_shared<int64_t>(start_);
        return make_lambda_tracker(
            [self = shared_from(this), position] {
                return self->stride_ > 0 ? *position < self->stop_ : *position > self->stop_;
            },
            [self = shared_from(this), position] {
                int value = static_cast<int>(*position);
                *position += self->stride_;
                return value;
            });
    }

    // The tracker's walk without the tracker.
    bool iterate_if(const PredicateDelegate<int>& handler) override
    {
        const int64_t stop = stop_, stride = stride_;
        for (int64_t position = start_; stride > 0 ? position < stop : position > stop; position += stride)
            if (!handler(static_cast<int>(position)))
                return false;
        return true;
    }

    // How many values a traversal yields; nothing when it never ends.
    std::optional<uint32_t> peek_count() override
    {
        int64_t start = start_, stop = stop_, stride = stride_;
        if (stride > 0 && start < stop)
            return static_cast<uint32_t>((stop - start + stride - 1) / stride);
        if (stride < 0 && start > stop)
            return static_cast<uint32_t>((start - stop - stride - 1) / -stride);
        if (stride == 0 && start > stop)
            return std::nullopt;
        return 0u;
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::COMPUTED);
    }

private:
    int32_t start_;
    int32_t stop_;
    int32_t stride_;
};

} // namespace Quorvale::Generators
