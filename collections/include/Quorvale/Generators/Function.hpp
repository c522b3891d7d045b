#pragma once
// A sequence pulled from a generator callback. All traversals share one stream: a second
// traversal continues where the first left off, and nothing is left once the callback
// has ended it.

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "GeneratorResult.hpp"

namespace Quorvale::Generators {

template <class T> class Function final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleGeneratorsFunction", Enumerable<T>)

    explicit Function(GeneratorDelegate<T> generator) : generator_(std::move(generator))
    {
        if (!detail::require(static_cast<bool>(generator_), "Quorvale::Generators::Function::Function",
                             "generator != NULL"))
            completed_ = true;
    }

    // Whether the stream has another value; fetches it ahead (passing over skips) unless
    // one is already fetched. The callback runs with the lock held, so it may use this
    // sequence on the same thread.
    bool has_next()
    {
        std::lock_guard lock(mutex_);
        if (!restored_.empty())
            return true;
        if (completed_)
            return false;
        if (!next_result_)
            next_result_ = generator_();
        while (next_result_ && next_result_->get_result() == GeneratorResultType::SKIP)
            next_result_ = generator_();
        if (!next_result_ || next_result_->get_result() == GeneratorResultType::END) {
            completed_ = true;
            return false;
        }
        return true;
    }

    // Takes the fetched value; nothing (with a critical) when none is fetched.
    std::optional<T> get_next()
    {
        std::lock_guard lock(mutex_);
        if (!restored_.empty()) {
            T item = std::move(restored_.back());
            restored_.pop_back();
            return item;
        }
        auto result = std::exchange(next_result_, nullptr);
        if (!detail::require(result != nullptr, "Quorvale::Generators::GeneratorResult::get_value", "self != NULL"))
            return std::nullopt;
        return result->get_value();
    }

    // Each value goes to exactly one tracker: a tracker takes it in has_next.
    std::unique_ptr<Tracker<T>> get_tracker() override { return std::make_unique<StreamTracker>(shared_from(this)); }

    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::COMPUTED);
    }

private:
    std::optional<T> take()
    {
        std::lock_guard lock(mutex_);
        while (has_next()) {
            if (auto item = get_next())
                return item;
        }
        return std::nullopt;
    }

    // A value a tracker took but never handed out leaves next.
    void restore(T item)
    {
        std::lock_guard lock(mutex_);
        restored_.push_back(std::move(item));
    }

    class StreamTracker final : public Tracker<T> {
    public:
        explicit StreamTracker(std::shared_ptr<Function> function) : function_(std::move(function)) {}
        StreamTracker(const StreamTracker&) = delete;
        StreamTracker& operator=(const StreamTracker&) = delete;
        ~StreamTracker() override
        {
            if (pending_)
                function_->restore(std::move(*pending_));
        }

        bool has_next() override
        {
            if (!pending_)
                pending_ = function_->take();
            return pending_.has_value();
        }

        T get_next() override
        {
            if (!has_next())
                detail::fatal("Quorvale::Generators::Function: no element to take");
            T item = std::move(*pending_);
            pending_.reset();
            return item;
        }

    private:
        std::shared_ptr<Function> function_;
        std::optional<T> pending_;
    };

    GeneratorDelegate<T> generator_;
    std::recursive_mutex mutex_;
    bool completed_ = false;
    std::shared_ptr<GeneratorResult<T>> next_result_;
    // Values handed back by trackers that were dropped before giving them out; last in, first out.
    std::vector<T> restored_;
};

} // namespace Quorvale::Generators
