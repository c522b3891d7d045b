#pragma once
// A live, uncopied view of a shared array that others may change: every traversal,
// length and count follows its current contents.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/Lot.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Wrappers {

template <class T> class GenericArray : public virtual Lot<T> {
public:
    QUORVALE_TYPE("QuorvaleWrappersGenericArray", Enumerable<T>, Lot<T>)

    // Shares `input`; without one it is empty.
    explicit GenericArray(std::shared_ptr<std::vector<T>> input) : array_(std::move(input))
    {
        if (!detail::require(array_ != nullptr, "Quorvale::Wrappers::GenericArray::GenericArray", "input != NULL"))
            array_ = std::make_shared<std::vector<T>>();
    }

    uint32_t get_length() override { return static_cast<uint32_t>(array_->size()); }

    // Checks the array's length at every step. The array must not change while another
    // thread traverses it.
    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        auto index = std::make_shared<size_t>(0);
        return make_lambda_tracker([array = array_, index] { return *index < array->size(); },
                                   [array = array_, index] { return T((*array)[(*index)++]); });
    }

    std::optional<uint32_t> peek_count() override { return get_length(); }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

private:
    std::shared_ptr<std::vector<T>> array_;
};

} // namespace Quorvale::Wrappers
