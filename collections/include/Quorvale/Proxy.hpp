#pragma once
// A sequence that forwards its operations to a replaceable inner sequence. It adds a
// class of its own (groupings, sealed views, typed views) and nothing per element.

#include <memory>
#include <vector>

#include "Enumerable.hpp"
#include "EnumerableCategory.hpp"
#include "EnumerableInfo.hpp"
#include "LambdaTracker.hpp"
#include "Log.hpp"
#include "detail/ElementDefaults.hpp"
#include "Signal.hpp"

namespace Quorvale {

template <class T> class Proxy : public virtual Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleProxy", Enumerable<T>)

    // The inner sequence, or null when none is set yet.
    const std::shared_ptr<Enumerable<T>>& get_inner() const noexcept { return inner_; }

    // Replaces the inner sequence; emits notify_inner unless it is the one already held.
    // Results built before keep reading the sequence they were built over.
    void set_inner(std::shared_ptr<Enumerable<T>> value)
    {
        if (value == inner_)
            return;
        inner_ = std::move(value);
        notify_inner.emit();
    }

    // Emitted after the inner sequence was replaced.
    Signal<> notify_inner;

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        if (!has_inner("Quorvale::Enumerable::get_tracker"))
            return make_lambda_tracker([] { return false; }, []() -> T { detail::fatal("Proxy: read past the end"); });
        return inner_->get_tracker();
    }

    std::optional<uint32_t> peek_count() override
    {
        return has_inner("Quorvale::Enumerable::peek_count") ? inner_->peek_count() : std::nullopt;
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        if (!detail::require(inner_ != nullptr, "Quorvale::EnumerableInfo::new_infer_single", "source != NULL"))
            return nullptr;
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::PROXY, *inner_);
    }

    bool iterate_if(const PredicateDelegate<T>& handler) override
    {
        return has_inner("Quorvale::Enumerable::iterate_if") && inner_->iterate_if(handler);
    }

    // Nothing without an inner sequence: the caller then falls back on iterate_if, which
    // logs the missing sequence.
    std::shared_ptr<const std::vector<T>> stored_elements() override
    {
        return inner_ ? inner_->stored_elements() : nullptr;
    }

    std::unique_ptr<Tracker<T>> run_tracker() override { return inner_ ? inner_->run_tracker() : nullptr; }

    void iterate(const ItemDelegate<T>& handler = nullptr) override
    {
        if (has_inner("Quorvale::Enumerable::iterate"))
            inner_->iterate(handler);
    }

    std::unique_ptr<Tracker<T>> iterator() override
    {
        return has_inner("Quorvale::Enumerable::iterator") ? inner_->iterator() : get_tracker();
    }

    uint32_t count(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::count") ? inner_->count(predicate) : 0;
    }

    const Type& get_element_type() override
    {
        return has_inner("Quorvale::Enumerable::get_element_type") ? inner_->get_element_type() : type_of<void>();
    }

    // Without an inner sequence there is nothing to build over: the operations log their
    // precondition and give no result, rather than a result over the proxy that would read
    // whatever inner sequence it is given later.
    std::shared_ptr<Enumerable<T>> operator_input() override { return inner_ ? inner_->operator_input() : nullptr; }

    // The operations that sequences override; the others reach the inner sequence
    // through get_tracker, iterate_if and operator_input.
    T last(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::last") ? inner_->last(predicate) : detail::default_element<T>();
    }
    T last_or_default(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::last_or_default") ? inner_->last_or_default(predicate) : detail::default_element<T>();
    }
    std::vector<T> to_array() override
    {
        return has_inner("Quorvale::Enumerable::to_array") ? inner_->to_array() : std::vector<T>{};
    }

protected:
    Proxy() = default;

    // An operation of a proxy without an inner sequence logs what a call on no sequence logs.
    bool has_inner(const char* function) const { return detail::require(inner_ != nullptr, function, "self != NULL"); }

private:
    std::shared_ptr<Enumerable<T>> inner_;
};

} // namespace Quorvale
