#pragma once
// The positions 0 to n - 1 as a sequence of known count, for operations that repeat an
// element a number of times.

#include <cstdint>
#include <memory>
#include <optional>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"

namespace Quorvale::detail {

class Indices final : public Enumerable<uint32_t> {
public:
    QUORVALE_TYPE("QuorvaleIndices", Enumerable<uint32_t>)

    explicit Indices(uint32_t count) : count_(count) {}

    std::unique_ptr<Tracker<uint32_t>> get_tracker() override
    {
        auto next = std::make_shared<uint32_t>(0);
        return make_lambda_tracker([count = count_, next] { return *next < count; }, [next] { return (*next)++; });
    }

    std::optional<uint32_t> peek_count() override { return count_; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::COMPUTED);
    }

private:
    uint32_t count_;
};

} // namespace Quorvale::detail
