#pragma once
// One pass of a parallel operator: worker threads share one input tracker, taking one
// element at a time under its lock, run a step on it outside every lock and push what
// the step gives into a blocking FIFO, from which the consumer reads in completion order.
//
// The pass owns its threads. The first exception of a step (or of the input) stops the
// workers from taking more input and reaches the consumer once the results pushed before
// it are taken. Destroying the pass stops the workers and joins them, so no worker runs
// the step or touches the input after its consumer has let go.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "../Forward.hpp"
#include "../Tracker.hpp"
#include "WorkerThreads.hpp"

namespace Quorvale::detail {

template <class TIn, class TOut> class ParallelPass {
public:
    // What a worker makes of one input element: a result to hand on, or nothing.
    using Step = std::function<std::optional<TOut>(const TIn&)>;

    // Starts the workers at once; a count below 1 means one per processor.
    ParallelPass(std::unique_ptr<Tracker<TIn>> input, int32_t workers, Step step)
        : step_(std::move(step)), input_(std::move(input)),
          results_(std::make_shared<DataStructures::Fifo<TOut>>()), results_tracker_(results_->get_tracker())
    {
        const int32_t count = workers < 1 ? default_worker_count() : workers;
        remaining_workers_ = count;
        threads_.reserve(static_cast<size_t>(count));
        try {
            for (int32_t index = 0; index < count; ++index)
                threads_.emplace_back([this, index] { work(index); });
        } catch (...) {
            stop();
            throw;
        }
    }

    ParallelPass(const ParallelPass&) = delete;
    ParallelPass& operator=(const ParallelPass&) = delete;

    // Waits for the steps in progress; the input is not read further.
    ~ParallelPass() { stop(); }

    // Waits until a result is queued or every worker has ended; after the last result,
    // a failure of the run is thrown instead of answering false.
    bool has_next()
    {
        if (results_tracker_->has_next())
            return true;
        std::lock_guard lock(remaining_mutex_);
        if (error_)
            std::rethrow_exception(error_);
        return false;
    }

    TOut get_next()
    {
        has_next();
        return results_tracker_->get_next();
    }

private:
    void work(int32_t index)
    {
        try {
            set_current_thread_name(worker_thread_name(index));
            while (auto item = next_for_worker()) {
                if (auto result = step_(*item))
                    results_->push(std::move(*result));
            }
        } catch (...) {
            fail(std::current_exception());
        }
        // The last worker ends the consumer's wait; the queue's lock nests inside this one.
        std::lock_guard lock(remaining_mutex_);
        if (--remaining_workers_ == 0)
            results_->unblock();
    }

    // The next input element, or nothing once the input is exhausted or the run stops.
    std::optional<TIn> next_for_worker()
    {
        std::lock_guard lock(input_mutex_);
        if (stopping_)
            return std::nullopt;
        try {
            if (!input_->has_next())
                return std::nullopt;
            return input_->get_next();
        } catch (...) {
            // No other worker may drive an input tracker that has failed.
            stopping_ = true;
            throw;
        }
    }

    void fail(std::exception_ptr error)
    {
        std::lock_guard lock(remaining_mutex_);
        if (!error_)
            error_ = std::move(error);
        stopping_ = true;
    }

    void stop()
    {
        stopping_ = true;
        for (auto& thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }

    Step step_;
    std::recursive_mutex input_mutex_;
    std::unique_ptr<Tracker<TIn>> input_;
    std::shared_ptr<DataStructures::Fifo<TOut>> results_;
    std::unique_ptr<Tracker<TOut>> results_tracker_;
    std::recursive_mutex remaining_mutex_;
    int32_t remaining_workers_ = 0;
    std::exception_ptr error_;
    std::atomic<bool> stopping_ = false;
    // Last, so that the threads are gone before anything they use.
    std::vector<std::thread> threads_;
};

} // namespace Quorvale::detail

// The queue is needed complete only where a pass is instantiated; included last, as the
// queue's own header leads back here through the sequence type.
#include "../DataStructures/Fifo.hpp"
