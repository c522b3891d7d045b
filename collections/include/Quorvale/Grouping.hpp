#pragma once
// The elements of a sequence that share a key, with that key: the items of grouping
// operations and of catalogues.

#include <memory>
#include <utility>

#include "Proxy.hpp"

namespace Quorvale {

template <class TKey, class TItems> class Grouping : public Proxy<TItems> {
public:
    QUORVALE_TYPE("QuorvaleGrouping", Proxy<TItems>)

    Grouping(TKey key, std::shared_ptr<Enumerable<TItems>> items) : key_(std::move(key))
    {
        if (detail::require(items != nullptr, "Quorvale::Grouping::Grouping", "items != NULL"))
            this->set_inner(std::move(items));
    }

    const TKey& get_key() const noexcept { return key_; }
    const Type& get_key_type() const { return type_of<TKey>(); }

private:
    TKey key_;
};

} // namespace Quorvale
