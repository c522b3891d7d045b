#pragma once
// The parallel operations of the sequence type, which start worker threads.

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "../Enumerable.hpp"
#include "../Modifiers/ParallelFilter.hpp"
#include "../Modifiers/ParallelTransform.hpp"
#include "../SelectionContext.hpp"
#include "../detail/WorkerThreads.hpp"

namespace Quorvale {

namespace detail {

// The operators' worker count for an operation's: 0, or more threads than the operators
// can count, means one per processor.
inline int32_t parallel_workers(uint32_t workers)
{
    if (workers == 0 || workers > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return default_worker_count();
    return static_cast<int32_t>(workers);
}

} // namespace detail

template <class T> template <class TOut, class F>
std::shared_ptr<Enumerable<detail::result_or_t<TOut, F, T>>> Enumerable<T>::parallel_select(F transform,
                                                                                            uint32_t workers)
{
    using Result = detail::result_or_t<TOut, F, T>;
    return Modifiers::ParallelTransform<T, Result>::create(
        operator_input(), TransformDelegate<T, Result>(std::move(transform)), detail::parallel_workers(workers));
}

template <class T>
std::shared_ptr<Enumerable<T>> Enumerable<T>::parallel_where(PredicateDelegate<T> predicate, uint32_t workers)
{
    return Modifiers::ParallelFilter<T>::create(operator_input(), std::move(predicate),
                                                detail::parallel_workers(workers));
}

template <class T> void Enumerable<T>::parallel_iterate(const ItemDelegate<T>& handler, uint32_t workers)
{
    // Draining the results waits for every handler call; the handler is only lent.
    parallel_select<T>(
        [&handler](const T& item) {
            handler(item);
            return item;
        },
        workers)
        ->iterate();
}

template <class T> template <class TOut, class F>
std::shared_ptr<Enumerable<SelectionContext<T, detail::result_or_t<TOut, F, T>>>>
Enumerable<T>::parallel_contextualised_select(F transform)
{
    using Context = SelectionContext<T, detail::result_or_t<TOut, F, T>>;
    return parallel_select<Context>(
        [transform = std::move(transform)](const T& item) { return Context{item, transform(item)}; }, 0);
}

} // namespace Quorvale
