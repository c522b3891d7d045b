#pragma once
// A key and how often it occurred: the items of histograms.

#include <cstdint>
#include <utility>

#include "Object.hpp"

namespace Quorvale {

template <class TKey> class KeyCountPair : public Object {
public:
    QUORVALE_TYPE("QuorvaleKeyCountPair", Object)

    KeyCountPair(TKey key, uint32_t count) : key_(std::move(key)), count_(count) {}

    const TKey& get_key() const noexcept { return key_; }
    uint32_t get_count() const noexcept { return count_; }
    const Type& get_key_type() const { return type_of<TKey>(); }

private:
    TKey key_;
    uint32_t count_;
};

} // namespace Quorvale
