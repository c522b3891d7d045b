#pragma once
// Walks a read-only addressable collection by index, seeing elements added meanwhile.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "Errors.hpp"
#include "Log.hpp"
#include "Interfaces/ReadOnlyAddressable.hpp"
#include "Tracker.hpp"

namespace Quorvale {

template <class T> class AddressableTracker final : public Tracker<T> {
public:
    // Without a collection the tracker is refused: it logs the precondition and yields nothing.
    explicit AddressableTracker(std::shared_ptr<ReadOnlyAddressable<T>> addressable)
        : addressable_(std::move(addressable))
    {
        detail::require(addressable_ != nullptr, "Quorvale::AddressableTracker::AddressableTracker",
                        "addressable != NULL");
    }

    // Takes the element at the next index here, in one read: a check of the length
    // followed by a separate read could meet an element removed by another thread.
    bool has_next() override
    {
        if (!pending_ && addressable_)
            pending_ = addressable_->try_get(index_);
        return pending_.has_value();
    }

    T get_next() override
    {
        T element = pending_ ? std::move(*pending_) : read_unchecked();
        pending_.reset();
        ++index_;
        return element;
    }

private:
    // get_next() without has_next() past the end is a broken invariant.
    T read_unchecked()
    {
        if (!addressable_)
            detail::fatal("Quorvale::AddressableTracker: get_next without a collection");
        try {
            return addressable_->get(index_);
        } catch (const Error& error) {
            detail::fatal_error("Tracker:116", error);
        }
    }

    std::shared_ptr<ReadOnlyAddressable<T>> addressable_;
    uint32_t index_ = 0;
    std::optional<T> pending_;
};

} // namespace Quorvale
