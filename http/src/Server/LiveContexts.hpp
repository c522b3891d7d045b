#pragma once
// The server's set of live request or response contexts: a list in which each context
// knows its place, so that adding and removing one allocates nothing and finds it at
// once. Not locked: the server's lock guards it, and the places in the contexts.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Harrowick::detail {

// T has a member `size_t live_place`, its place in the set.
template <class T> class LiveContexts {
public:
    void add(std::shared_ptr<T> context)
    {
        context->live_place = contexts_.size();
        contexts_.push_back(std::move(context));
    }

    // Takes the context out of the set and gives the set's reference to it; null when it
    // is not in the set (removed already).
    std::shared_ptr<T> remove(T* context)
    {
        size_t place = context->live_place;
        if (place >= contexts_.size() || contexts_[place].get() != context)
            return nullptr;
        std::shared_ptr<T> removed = std::move(contexts_[place]);
        if (place + 1 != contexts_.size()) {
            contexts_[place] = std::move(contexts_.back());
            contexts_[place]->live_place = place;
        }
        contexts_.pop_back();
        return removed;
    }

    size_t size() const noexcept { return contexts_.size(); }
    const std::vector<std::shared_ptr<T>>& all() const noexcept { return contexts_; }
    void clear() noexcept { contexts_.clear(); }

private:
    std::vector<std::shared_ptr<T>> contexts_;
};

} // namespace Harrowick::detail
