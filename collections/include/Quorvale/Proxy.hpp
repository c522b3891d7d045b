#pragma once
// A sequence that forwards its operations to a replaceable inner sequence. It adds a
// class of its own (groupings, sealed views, typed views) and nothing per element.

#include <memory>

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

    uint64_t count_ulong(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::count_ulong") ? inner_->count_ulong(predicate) : 0;
    }

    bool any(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::any") && inner_->any(predicate);
    }

    bool all(const PredicateDelegate<T>& predicate) override
    {
        return has_inner("Quorvale::Enumerable::all") && inner_->all(predicate);
    }

    bool no(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::no") && inner_->no(predicate);
    }

    const Type& get_element_type() override
    {
        return has_inner("Quorvale::Enumerable::get_element_type") ? inner_->get_element_type() : type_of<void>();
    }

    std::shared_ptr<Enumerable<T>> operator_input() override
    {
        // Without an inner sequence the proxy itself stands in, yielding nothing.
        return inner_ ? inner_->operator_input() : Enumerable<T>::operator_input();
    }

    // Lazy operations, folding and matching.
    std::shared_ptr<Enumerable<T>> where(PredicateDelegate<T> predicate) override
    {
        return has_inner("Quorvale::Enumerable::where") ? inner_->where(std::move(predicate)) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> from(PredicateDelegate<T> predicate) override
    {
        return has_inner("Quorvale::Enumerable::from") ? inner_->from(std::move(predicate)) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> until(PredicateDelegate<T> predicate) override
    {
        return has_inner("Quorvale::Enumerable::until") ? inner_->until(std::move(predicate)) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> act(const ItemDelegate<T>& handler) override
    {
        return has_inner("Quorvale::Enumerable::act") ? inner_->act(handler) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> sort(CompareDelegate<T> compare) override
    {
        return has_inner("Quorvale::Enumerable::sort") ? inner_->sort(std::move(compare)) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> order_by_complex(const ItemDelegate<std::shared_ptr<OrderConfiguration<T>>>& config) override
    {
        return has_inner("Quorvale::Enumerable::order_by_complex") ? inner_->order_by_complex(config) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> concat(std::shared_ptr<Enumerable<T>> other) override
    {
        return has_inner("Quorvale::Enumerable::concat") ? inner_->concat(std::move(other)) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> suffix_with(const T& item, uint32_t times) override
    {
        return has_inner("Quorvale::Enumerable::suffix_with") ? inner_->suffix_with(item, times) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> prefix_with(const T& item, uint32_t times) override
    {
        return has_inner("Quorvale::Enumerable::prefix_with") ? inner_->prefix_with(item, times) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> take(uint32_t count) override
    {
        return has_inner("Quorvale::Enumerable::take") ? inner_->take(count) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> skip(uint32_t count) override
    {
        return has_inner("Quorvale::Enumerable::skip") ? inner_->skip(count) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> skip_last(uint32_t count) override
    {
        return has_inner("Quorvale::Enumerable::skip_last") ? inner_->skip_last(count) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> take_last(uint32_t count) override
    {
        return has_inner("Quorvale::Enumerable::take_last") ? inner_->take_last(count) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> reverse() override
    {
        return has_inner("Quorvale::Enumerable::reverse") ? inner_->reverse() : nullptr;
    }
    std::shared_ptr<Enumerable<T>> pad_end(uint32_t minimum_length, const T& pad_item) override
    {
        return has_inner("Quorvale::Enumerable::pad_end") ? inner_->pad_end(minimum_length, pad_item) : nullptr;
    }
    std::shared_ptr<Enumerable<T>> pad_start(uint32_t minimum_length, const T& pad_item) override
    {
        return has_inner("Quorvale::Enumerable::pad_start") ? inner_->pad_start(minimum_length, pad_item) : nullptr;
    }
    std::optional<T> max(const TransformDelegate<T, int32_t>& int_delegate) override
    {
        return has_inner("Quorvale::Enumerable::max") ? inner_->max(int_delegate) : std::nullopt;
    }
    std::optional<T> min(const TransformDelegate<T, int32_t>& int_delegate) override
    {
        return has_inner("Quorvale::Enumerable::min") ? inner_->min(int_delegate) : std::nullopt;
    }
    bool contains(const T& item, const EqualityDelegate<T>& equator = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::contains") ? inner_->contains(item, equator) : false;
    }
    bool matches(const std::shared_ptr<Enumerable<T>>& other, const EqualityDelegate<T>& compare_func = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::matches") ? inner_->matches(other, compare_func) : false;
    }

    // Element access and materialisers.
    T first(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::first") ? inner_->first(predicate) : detail::default_element<T>();
    }
    T first_or_default(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::first_or_default") ? inner_->first_or_default(predicate) : detail::default_element<T>();
    }
    T last(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::last") ? inner_->last(predicate) : detail::default_element<T>();
    }
    T last_or_default(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::last_or_default") ? inner_->last_or_default(predicate) : detail::default_element<T>();
    }
    T single(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::single") ? inner_->single(predicate) : detail::default_element<T>();
    }
    T single_or_default(const PredicateDelegate<T>& predicate = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::single_or_default") ? inner_->single_or_default(predicate) : detail::default_element<T>();
    }
    T element_at(uint32_t index) override
    {
        return has_inner("Quorvale::Enumerable::element_at") ? inner_->element_at(index) : detail::default_element<T>();
    }
    T element_at_or_default(uint32_t index) override
    {
        return has_inner("Quorvale::Enumerable::element_at_or_default") ? inner_->element_at_or_default(index) : detail::default_element<T>();
    }
    std::vector<T> to_array() override
    {
        return has_inner("Quorvale::Enumerable::to_array") ? inner_->to_array() : std::vector<T>{};
    }
    std::shared_ptr<DataStructures::Series<T>> to_series() override
    {
        return has_inner("Quorvale::Enumerable::to_series") ? inner_->to_series() : nullptr;
    }
    std::shared_ptr<DataStructures::Vector<T>> to_vector() override
    {
        return has_inner("Quorvale::Enumerable::to_vector") ? inner_->to_vector() : nullptr;
    }
    std::string to_string(const StringifyDelegate<T>& stringifier, const std::string& seperator) override
    {
        return has_inner("Quorvale::Enumerable::to_string") ? inner_->to_string(stringifier, seperator) : std::string{};
    }
    std::vector<std::shared_ptr<Object>> to_object_array() override
    {
        return has_inner("Quorvale::Enumerable::to_object_array") ? inner_->to_object_array() : std::vector<std::shared_ptr<Object>>{};
    }

    std::shared_ptr<DataStructures::HashSet<T>> to_hash_set(const HashDelegate<T>& hash_func = nullptr,
                                                            const EqualityDelegate<T>& equal_func = nullptr) override
    {
        return has_inner("Quorvale::Enumerable::to_hash_set") ? inner_->to_hash_set(hash_func, equal_func) : nullptr;
    }

    std::shared_ptr<DataStructures::Buffer<T>> to_buffer() override
    {
        return has_inner("Quorvale::Enumerable::to_buffer") ? inner_->to_buffer() : nullptr;
    }

    std::shared_ptr<DataStructures::ImmutableBuffer<T>> to_immutable_buffer() override
    {
        return has_inner("Quorvale::Enumerable::to_immutable_buffer") ? inner_->to_immutable_buffer() : nullptr;
    }

    std::shared_ptr<DataStructures::RingBuffer<T>> to_ring_buffer(std::optional<uint32_t> size = std::nullopt) override
    {
        return has_inner("Quorvale::Enumerable::to_ring_buffer") ? inner_->to_ring_buffer(size) : nullptr;
    }

    std::shared_ptr<Enumerable<T>> seal() override
    {
        return has_inner("Quorvale::Enumerable::seal") ? inner_->seal() : nullptr;
    }

    std::shared_ptr<Enumerable<T>> cache() override
    {
        return has_inner("Quorvale::Enumerable::cache") ? inner_->cache() : nullptr;
    }

protected:
    Proxy() = default;

    // An operation of a proxy without an inner sequence logs what a call on no sequence logs.
    bool has_inner(const char* function) const { return detail::require(inner_ != nullptr, function, "self != NULL"); }

private:
    std::shared_ptr<Enumerable<T>> inner_;
};

} // namespace Quorvale
