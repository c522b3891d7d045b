#pragma once
// The in-memory array behind the buffers and the array wrapper: its length, the search by
// predicate, a traversal that reads each position when it is reached (so it sees writes
// ahead of it), its count and its description. A class whose elements nothing writes
// answers stored_elements() with them, and its traversals then run over them directly.

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/ReadOnlyAddressable.hpp"
#include "ArrayAccess.hpp"
#include "PositionTracker.hpp"
#include "StorageTracker.hpp"

namespace Quorvale::detail {

template <class T> class ArraySequence : public virtual ReadOnlyAddressable<T> {
public:
    std::optional<uint32_t> first_index_of(const PredicateDelegate<T>& predicate) override
    {
        return first_index_in(items_, predicate);
    }

    uint32_t get_length() override { return static_cast<uint32_t>(items_.size()); }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        if constexpr (!std::is_same_v<T, bool>) {
            if (auto stored = this->stored_elements())
                return std::make_unique<StorageTracker<T>>(std::move(stored));
        }
        return std::make_unique<PositionTracker<T>>(own_items());
    }

    // Hands each position to the handler as a copy read when it is reached, unless the
    // elements are stored unchanging.
    bool iterate_if(const PredicateDelegate<T>& handler) override
    {
        if (auto stored = this->stored_elements()) {
            for (const T& element : *stored)
                if (!handler(element))
                    return false;
            return true;
        }
        const auto items = own_items();
        for (size_t index = 0; index < items->size(); ++index) {
            T element = (*items)[index];
            if (!handler(element))
                return false;
        }
        return true;
    }

    std::vector<T> to_array() override { return items_; }

    std::optional<uint32_t> peek_count() override { return get_length(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

protected:
    explicit ArraySequence(std::vector<T> items) : items_(std::move(items)) {}

    // The elements, sharing ownership of this sequence: a traversal keeps it alive.
    std::shared_ptr<const std::vector<T>> own_items() { return {shared_from(this), &items_}; }

    std::vector<T> items_;
};

} // namespace Quorvale::detail
