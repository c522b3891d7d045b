#pragma once
// Splits its input into runs of adjacent elements with equal keys and yields each run as
// a grouping. It never looks back: a key that comes again after another one starts a
// new grouping.
//
// A group's key is the key of its first element, and every later element is compared
// with it (group key first), not with its neighbour. The tracker builds one group ahead
// of its consumer: taking it reads the whole first group and the first element of the
// second.

#include <memory>
#include <optional>
#include <utility>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../Operators/Equality.hpp"

namespace Quorvale::Modifiers {

template <class T, class TKey>
class GroupSequential final : public Enumerable<std::shared_ptr<Grouping<TKey, T>>> {
public:
    using GroupingType = Grouping<TKey, T>;

    QUORVALE_TYPE("QuorvaleModifiersGroupSequential", Enumerable<std::shared_ptr<GroupingType>>)

    // `input` must be set; create() checks it. Without `key_equality` keys compare by the
    // key type's default equality.
    GroupSequential(std::shared_ptr<Enumerable<T>> input, TransformDelegate<T, TKey> key_selector,
                    EqualityDelegate<TKey> key_equality)
        : equal_func_(key_equality ? std::move(key_equality) : Operators::equality<TKey>()),
          key_selector_(std::move(key_selector)), input_(std::move(input))
    {
    }

    static std::shared_ptr<GroupSequential> create(std::shared_ptr<Enumerable<T>> input,
                                                   TransformDelegate<T, TKey> key_selector,
                                                   EqualityDelegate<TKey> key_equality = nullptr)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::GroupSequential::create", "input != NULL"))
            return nullptr;
        return std::make_shared<GroupSequential>(std::move(input), std::move(key_selector), std::move(key_equality));
    }

    std::unique_ptr<Tracker<std::shared_ptr<GroupingType>>> get_tracker() override
    {
        return make_advance_tracker(
            [self = shared_from(this), pass = Pass(input_->get_tracker())]() mutable { return self->next_group(pass); });
    }

    // Counting the groups takes a pass, whatever the input's count.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    // What a pass keeps between groups. The group being read lives here rather than on
    // the stack, so a delegate that throws loses only the element it failed on.
    struct Pass {
        explicit Pass(std::unique_ptr<Tracker<T>> tracker) : input(std::move(tracker)) {}

        std::unique_ptr<Tracker<T>> input;
        // The element that ended the previous run and begins the next one.
        std::optional<T> carried;
        std::shared_ptr<DataStructures::Series<T>> series = std::make_shared<DataStructures::Series<T>>();
        std::optional<TKey> group_key;
    };

    // Reads the next run from the pass's input.
    std::optional<std::shared_ptr<GroupingType>> next_group(Pass& pass)
    {
        if (pass.carried) {
            T item = std::move(*pass.carried);
            pass.carried.reset();
            pass.group_key = key_selector_(item);
            pass.series->add(item);
        }
        while (pass.input->has_next()) {
            T item = pass.input->get_next();
            if (pass.series->get_length() == 0) {
                pass.group_key = key_selector_(item);
            } else if (!equal_func_(*pass.group_key, key_selector_(item))) {
                pass.carried = std::move(item);
                break;
            }
            pass.series->add(item);
        }
        if (pass.series->get_length() == 0)
            return std::nullopt;
        auto group = std::make_shared<GroupingType>(std::move(*pass.group_key), pass.series->seal());
        pass.series = std::make_shared<DataStructures::Series<T>>();
        pass.group_key.reset();
        return group;
    }

    EqualityDelegate<TKey> equal_func_;
    TransformDelegate<T, TKey> key_selector_;
    std::shared_ptr<Enumerable<T>> input_;
};

} // namespace Quorvale::Modifiers
