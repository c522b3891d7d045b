#pragma once
// An eager split of a sequence by a predicate: the sequence is read once, completely,
// when the partition is made, and the partition then holds two snapshots that later
// changes of the sequence do not reach.

#include <memory>
#include <utility>
#include <vector>

#include "DataStructures/ImmutableBuffer.hpp"
#include "Delegates.hpp"
#include "Enumerable.hpp"
#include "Interfaces/ImmutableLot.hpp"
#include "Log.hpp"
#include "Object.hpp"

namespace Quorvale {

template <class T> class Partition : public Object {
public:
    QUORVALE_TYPE("QuorvalePartition", Object)

    // Reads `items` once, in order, calling `test` exactly once per element.
    Partition(Enumerable<T>& items, const PredicateDelegate<T>& test)
    {
        std::vector<T> matching;
        std::vector<T> non_matching;
        items.iterate([&](const T& element) { (test(element) ? matching : non_matching).push_back(element); });
        auto matched = std::make_shared<DataStructures::ImmutableBuffer<T>>(std::move(matching));
        auto others = std::make_shared<DataStructures::ImmutableBuffer<T>>(std::move(non_matching));
        all_items_ = matched->concat(others);
        matching_ = std::move(matched);
        non_matching_ = std::move(others);
    }

    // As the constructor; a missing `items` logs the failed check and gives nothing.
    static std::shared_ptr<Partition> create(const std::shared_ptr<Enumerable<T>>& items,
                                             const PredicateDelegate<T>& test)
    {
        if (!detail::require(items != nullptr, "Quorvale::Partition::create", "items != NULL"))
            return nullptr;
        return std::make_shared<Partition>(*items, test);
    }

    // The elements for which the predicate held, in input order.
    const std::shared_ptr<ImmutableLot<T>>& get_matching() const noexcept { return matching_; }
    // The other elements, in input order.
    const std::shared_ptr<ImmutableLot<T>>& get_non_matching() const noexcept { return non_matching_; }
    // The matching elements followed by the others (not the input order).
    const std::shared_ptr<Enumerable<T>>& get_all_items() const noexcept { return all_items_; }

private:
    std::shared_ptr<ImmutableLot<T>> matching_;
    std::shared_ptr<ImmutableLot<T>> non_matching_;
    std::shared_ptr<Enumerable<T>> all_items_;
};

} // namespace Quorvale
