#pragma once
// Reads its source at most once, on demand, and replays what it read for every pass.
// One source tracker, taken at construction, is shared by all passes; the elements
// pulled so far are kept in a vector that only grows. A failure of the source reaches
// the pass that pulled, and the next pull goes on from where the source stood.

#include <memory>
#include <mutex>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Errors.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class Cache : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersCache", Enumerable<T>)

    // Takes the source's tracker at once. `inner` must be set; create() checks it.
    explicit Cache(std::shared_ptr<Enumerable<T>> inner)
        : inner_(std::move(inner)), inner_tracker_(inner_->get_tracker()),
          vector_(std::make_shared<DataStructures::Vector<T>>())
    {
    }

    static std::shared_ptr<Cache> create(std::shared_ptr<Enumerable<T>> inner)
    {
        if (!detail::require(inner != nullptr, "Quorvale::Modifiers::Cache::create", "inner != NULL"))
            return nullptr;
        return std::make_shared<Cache>(std::move(inner));
    }

    // Whether the element at zero-based `n` exists, pulling from the source until it is
    // stored or the source ends. Only one thread pulls at a time.
    bool has_nth(uint32_t n)
    {
        std::lock_guard guard(lock_vector_);
        while (vector_->count() <= n) {
            if (!inner_tracker_->has_next())
                return false;
            vector_->add(inner_tracker_->get_next());
        }
        return true;
    }

    // What the source throws while an element is pulled reaches the consumer at has_next;
    // only reading a position that was never pulled is a broken invariant.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        auto self = shared_from(this);
        auto i = std::make_shared<uint32_t>(0);
        return make_lambda_tracker([self, i] { return self->has_nth(*i); },
                                   [self, i] { return self->stored((*i)++); });
    }

    std::optional<uint32_t> peek_count() override { return inner_->peek_count(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::CACHED, *inner_);
    }

private:
    // The pulled element at `index`; out of the tracker protocol it may be missing.
    T stored(uint32_t index)
    {
        try {
            return vector_->get(index);
        } catch (const Error& error) {
            detail::fatal_error("Tracker:92", error);
        }
    }

    std::recursive_mutex lock_vector_;
    std::shared_ptr<Enumerable<T>> inner_;
    std::unique_ptr<Tracker<T>> inner_tracker_;
    std::shared_ptr<DataStructures::Vector<T>> vector_;
};

} // namespace Quorvale::Modifiers
