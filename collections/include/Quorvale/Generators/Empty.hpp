/*
 * Each traversal ends at once, because the tracker's test always answers false. Its take step ends
 * the process, so it runs only when a caller takes an element without testing first.
 */
#pragma once
// The sequence of no elements.

#include <memory>
#include <optional>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Generators {

template <class T> class Empty final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleGeneratorsEmpty", Enumerable<T>)

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        return make_lambda_tracker([] { return false; },
                                   []() -> T { detail::fatal("Quorvale::Generators::Empty: no element to take"); });
    }

    // The count is known without traversal, so counting never builds a tracker.
    std::optional<uint32_t> peek_count() override { return 0u; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }
};

} // namespace Quorvale::Generators
