#pragma once
// The keys that a set operation or distinct has met in one pass: a private standard hash
// set over the operation's key hash and equality. Nobody sees its order, and unlike the
// library's HashSet, which grows only when insertions collide, it grows with its load, so
// a dense run of integer keys does not turn every lookup of a missing key into a scan.

#include <cstddef>
#include <unordered_set>
#include <utility>

#include "../Delegates.hpp"

namespace Quorvale::detail {

template <class TKey, class Hash = HashDelegate<TKey>, class Equal = EqualityDelegate<TKey>> class KeySet {
public:
    explicit KeySet(Hash hash = {}, Equal equal = {}) : keys_(0, Hasher{std::move(hash)}, Equality{std::move(equal)})
    {
    }

    // Keeps a copy of `key` unless an equal one is kept; whether it was new.
    bool add(const TKey& key) { return keys_.insert(key).second; }
    bool has(const TKey& key) const { return keys_.contains(key); }

private:
    struct Hasher {
        Hash hash;
        size_t operator()(const TKey& key) const { return hash(key); }
    };
    struct Equality {
        Equal equal;
        bool operator()(const TKey& a, const TKey& b) const { return equal(a, b); }
    };

    std::unordered_set<TKey, Hasher, Equality> keys_;
};

} // namespace Quorvale::detail
