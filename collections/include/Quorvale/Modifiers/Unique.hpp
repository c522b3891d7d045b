#pragma once
// Drops every element whose selected property equals the property of an element yielded
// before it: the first element of each property value comes out, in input order. The
// pass reads one output element ahead of its consumer.
//
// The selector runs once per element. With a given equality each new property is
// compared with the earlier yielded ones, earlier first, until one matches; without one,
// and where the property type's default hash agrees with its default equality, the
// yielded properties are kept in a hash set instead, which gives the same elements
// without the scan.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"
#include "../Operators/Equality.hpp"
#include "../Operators/Hash.hpp"
#include "../detail/HashAgreement.hpp"
#include "../detail/KeySet.hpp"

namespace Quorvale::Modifiers {

template <class T, class TProp> class Unique final : public Enumerable<T> {
public:
    QUORVALE_TYPE("QuorvaleModifiersUnique", Enumerable<T>)

    // `input` must be set; create() checks it. Without `comparison` properties compare by
    // the default equality of TProp.
    Unique(std::shared_ptr<Enumerable<T>> input, TransformDelegate<T, TProp> selector,
           EqualityDelegate<TProp> comparison)
        : input_(std::move(input)), hashed_(!comparison && detail::DefaultHashAgrees<TProp>),
          comparison_(comparison ? std::move(comparison) : Operators::equality<TProp>()), selector_(std::move(selector))
    {
    }

    static std::shared_ptr<Unique> create(std::shared_ptr<Enumerable<T>> input, TransformDelegate<T, TProp> selector,
                                          EqualityDelegate<TProp> comparison = nullptr)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Unique::create", "input != NULL"))
            return nullptr;
        return std::make_shared<Unique>(std::move(input), std::move(selector), std::move(comparison));
    }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        if constexpr (detail::DefaultHashAgrees<TProp>) {
            if (hashed_)
                return hashed_pass();
        }
        return make_advance_tracker([self = shared_from(this), input = input_->get_tracker(),
                                     previous = std::vector<TProp>()]() mutable -> std::optional<T> {
            while (input->has_next()) {
                T element = input->get_next();
                TProp property = self->selector_(element);
                bool seen = false;
                for (const TProp& earlier : previous) {
                    if (self->comparison_(earlier, property)) {
                        seen = true;
                        break;
                    }
                }
                if (!seen) {
                    previous.push_back(std::move(property));
                    return element;
                }
            }
            return std::nullopt;
        });
    }

    // Never known without a pass.
    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    using DefaultKeySet = detail::KeySet<TProp, Operators::Hash<TProp>, Operators::Equality<TProp>>;

    std::unique_ptr<Tracker<T>> hashed_pass()
    {
        return make_advance_tracker(
            [self = shared_from(this), input = input_->get_tracker(),
             seen = std::make_unique<DefaultKeySet>()]() mutable -> std::optional<T> {
                while (input->has_next()) {
                    T element = input->get_next();
                    if (seen->add(self->selector_(element)))
                        return element;
                }
                return std::nullopt;
            });
    }

    std::shared_ptr<Enumerable<T>> input_;
    bool hashed_;
    EqualityDelegate<TProp> comparison_;
    TransformDelegate<T, TProp> selector_;
};

} // namespace Quorvale::Modifiers
