#pragma once
// A key and a value, fixed at construction: the entries of dictionaries.

#include <utility>

#include "Object.hpp"

namespace Quorvale {

template <class TKey, class TValue> class KeyValuePair : public Object {
public:
    QUORVALE_TYPE("QuorvaleKeyValuePair", Object)

    KeyValuePair(TKey key, TValue value) : key_(std::move(key)), value_(std::move(value)) {}

    const TKey& get_key() const noexcept { return key_; }
    const TValue& get_value() const noexcept { return value_; }
    const Type& get_key_type() const { return type_of<TKey>(); }
    const Type& get_value_type() const { return type_of<TValue>(); }

private:
    TKey key_;
    TValue value_;
};

} // namespace Quorvale
