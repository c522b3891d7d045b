#pragma once
// A list that keeps its first N elements inside itself and any further ones in a vector:
// the few registrations and instances of a request scope then cost no allocation.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace Wendrift::detail {

template <class T, size_t N> class InlineList {
public:
    size_t size() const noexcept { return count_; }

    T& operator[](size_t index) noexcept { return index < N ? inline_[index] : overflow_[index - N]; }
    const T& operator[](size_t index) const noexcept { return index < N ? inline_[index] : overflow_[index - N]; }

    void push_back(T item)
    {
        if (count_ < N)
            inline_[count_] = std::move(item);
        else
            overflow_.push_back(std::move(item));
        ++count_;
    }

    // Puts `item` first, moving every element one place on.
    void push_front(T item)
    {
        push_back(T{});
        for (size_t index = count_ - 1; index > 0; --index)
            (*this)[index] = std::move((*this)[index - 1]);
        (*this)[0] = std::move(item);
    }

private:
    std::array<T, N> inline_{};
    std::vector<T> overflow_;
    size_t count_ = 0;
};

} // namespace Wendrift::detail
