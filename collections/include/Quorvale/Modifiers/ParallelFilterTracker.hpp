#pragma once
// The tracker of one pass of a parallel filter: started, its workers test the input on
// threads of their own, and it yields copies of the matches in the order they are found.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Delegates.hpp"
#include "../Log.hpp"
#include "../Tracker.hpp"
#include "../detail/ParallelPass.hpp"

namespace Quorvale::Modifiers {

template <class T> class ParallelFilterTracker final : public Tracker<T> {
public:
    // Starts `workers` threads over `input` (below 1: one per processor), which must be set;
    // create() checks it. `predicate` is called from every worker at once.
    ParallelFilterTracker(PredicateDelegate<T> predicate, int32_t workers, std::unique_ptr<Tracker<T>> input)
        : pass_(std::move(input), workers, [predicate = std::move(predicate)](const T& item) -> std::optional<T> {
              if (predicate(item))
                  return item;
              return std::nullopt;
          })
    {
    }

    static std::unique_ptr<ParallelFilterTracker>
    create(PredicateDelegate<T> predicate, int32_t workers, std::unique_ptr<Tracker<T>> input)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::ParallelFilterTracker::create", "input != NULL"))
            return nullptr;
        return std::make_unique<ParallelFilterTracker>(std::move(predicate), workers, std::move(input));
    }

    bool has_next() override { return pass_.has_next(); }
    T get_next() override { return pass_.get_next(); }

private:
    detail::ParallelPass<T, T> pass_;
};

} // namespace Quorvale::Modifiers
