#pragma once
// A sequence whose source is built anew by a callback for every traversal.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "Empty.hpp"

namespace Quorvale {

// Gives a new source for each traversal of a deferred sequence.
template <class T> using DeferredDelegate = std::function<std::shared_ptr<Enumerable<T>>()>;

} // namespace Quorvale

namespace Quorvale::Generators {

template <class T> class Deferred final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleGeneratorsDeferred", Enumerable<T>)

    explicit Deferred(DeferredDelegate<T> func) : func_(std::move(func)) {}

    // Calls the callback once; the source's tracker keeps alive what it needs. A missing
    // callback or source traverses as empty.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        if (!detail::require(static_cast<bool>(func_), "Quorvale::Generators::Deferred::get_tracker", "func != NULL"))
            return Empty<T>().get_tracker();
        auto source = func_();
        if (!detail::require(source != nullptr, "Quorvale::Generators::Deferred::get_tracker", "source != NULL"))
            return Empty<T>().get_tracker();
        return source->get_tracker();
    }

    // Unknown, so counting a deferred sequence traverses it.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::COMPUTED);
    }

private:
    DeferredDelegate<T> func_;
};

} // namespace Quorvale::Generators
