#pragma once
// A typed view over a sequence of numbers of one representation: comparisons and the four
// operations on two values, zero and the conversion of a count, which each concrete class
// supplies, and the folds over the whole sequence built on them.
//
// The concrete classes (SignedNativeIntegers … Floats) are reached with
// promote_to<Class>(); each accepts sequences of its own element type only. Integer
// classes wrap at their width; floating classes follow IEEE 754.

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "../../Errors.hpp"
#include "../../Log.hpp"
#include "../../StickyProxyPromotion.hpp"
#include "../../detail/IterateElements.hpp"

namespace Quorvale {

template <class TSelf, class T> class Numbers : public StickyProxyPromotion<TSelf, T> {
public:
    QUORVALE_TYPE("QuorvaleNumbers", StickyProxyPromotion<TSelf, T>)

    // The element type of the class, or one derived from it.
    bool can_wrap(const Type& elements) override { return elements.is_a(type_of<T>()); }

    // The arithmetic of the class's representation, on which the folds are built.
    virtual bool greater_than(const T& a, const T& b) = 0;
    virtual bool less_than(const T& a, const T& b) = 0;
    virtual bool equal_to(const T& a, const T& b) = 0;
    virtual T add(const T& a, const T& b) = 0;
    virtual T subtract(const T& a, const T& b) = 0;
    virtual T multiply(const T& a, const T& b) = 0;
    // Integer classes throw std::domain_error where the quotient does not exist.
    virtual T divide(const T& a, const T& b) = 0;
    virtual T zero() = 0;
    // `count` as a value of the class, reduced to its width as its arithmetic would.
    virtual T convert(uint32_t count) = 0;

    // Folds. Each reads the sequence anew, so it sees the elements at the time of the call.

    // The elements added from zero; zero when there are none.
    T sum()
    {
        return this->aggregate(zero(), [this](const T& total, const T& element) { return self().add(total, element); });
    }

    // sum() divided by the count converted with convert(), as divide() makes it (integer
    // classes truncate toward zero). Reads the sequence twice unless its count is known.
    // An empty integer view fails with SequenceError NO_ELEMENTS; a floating one gives NaN.
    T average()
    {
        const T total = sum();
        const uint32_t count = this->count();
        if constexpr (std::is_integral_v<T>) {
            if (count == 0)
                throw SequenceError(SequenceError::Code::NO_ELEMENTS, "The sequence contains no elements");
        }
        return divide(total, convert(count));
    }

    // The elements multiplied in order; zero (not one) when there are none.
    T product()
    {
        std::optional<T> running;
        detail::iterate_elements(*this, [&](const T& element) {
            running = running ? self().multiply(*running, element) : element;
            return true;
        });
        return running ? *running : zero();
    }

    // The smallest element by less_than, the first of equal ones; nothing when empty. An
    // element that no comparison orders (NaN) stays when it comes first.
    std::optional<T> min()
    {
        return extreme([this](const T& element, const T& best) { return self().less_than(element, best); });
    }

    // The largest element by greater_than, the first of equal ones; nothing when empty.
    std::optional<T> max()
    {
        return extreme([this](const T& element, const T& best) { return self().greater_than(element, best); });
    }

    // The sequence's own min and max by an integer key stay reachable.
    using Enumerable<T>::min;
    using Enumerable<T>::max;

    // True for this very view without reading; otherwise whether `other` is a sequence of
    // the same length whose elements are equal_to this view's, position by position.
    bool equals(const std::shared_ptr<Object>& other) override
    {
        if (!detail::require(other != nullptr, "Quorvale::Numbers::equals", "other != NULL"))
            return false;
        if (other.get() == static_cast<Object*>(this))
            return true;
        auto sequence = std::dynamic_pointer_cast<Enumerable<T>>(other);
        return sequence && this->matches(sequence, [this](const T& a, const T& b) { return self().equal_to(a, b); });
    }

private:
    // The concrete classes are final, so the folds' calls through them are direct: a fold
    // costs what the plain aggregate over the same sequence costs.
    TSelf& self() { return static_cast<TSelf&>(*this); }

    template <class Better> std::optional<T> extreme(Better better)
    {
        std::optional<T> best;
        detail::iterate_elements(*this, [&](const T& element) {
            if (!best || better(element, *best))
                best = element;
            return true;
        });
        return best;
    }
};

} // namespace Quorvale
