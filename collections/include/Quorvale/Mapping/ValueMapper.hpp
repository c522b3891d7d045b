#pragma once
// A mapper defined by a fixed table of pairs, looked up in both directions: for example an
// enumeration and the texts that stand for its values in a property collection. Build one
// with a ValueMapperBuilder, or once per configure function with build_for.

#include <memory>

#include "../DataStructures/Dictionary.hpp"
#include "../Once.hpp"
#include "Mapper.hpp"
#include "ValueMapperBuilder.hpp"

namespace Quorvale::Mapping {

template <class TNative, class TElement> class ValueMapper : public Mapper<TNative, TElement> {
public:
    QUORVALE_TYPE("QuorvaleMappingValueMapper", Mapper<TNative, TElement>)

    // The mapper of the pairs that `builder` holds now, with its equalities and hashes.
    explicit ValueMapper(const ValueMapperBuilder<TNative, TElement>& builder)
        : nte_(std::make_shared<DataStructures::Dictionary<TNative, TElement>>(builder.native_hash_func_,
                                                                               builder.native_equal_func_)),
          etn_(std::make_shared<DataStructures::Dictionary<TElement, TNative>>(builder.element_hash_func_,
                                                                               builder.element_equal_func_))
    {
        for (const auto& mapping : builder.mappings_) {
            nte_->set(mapping->get_native(), mapping->get_element());
            etn_->set(mapping->get_element(), mapping->get_native());
        }
    }

    // The native value of the pair named by `element`; IndexError KEY_NOT_FOUND without one.
    TNative materialise(const TElement& element) override { return etn_->get(element); }

    // The element value of the pair named by `native`; IndexError KEY_NOT_FOUND without one.
    TElement map_from(const TNative& native) override { return nte_->get(native); }

    // The mapper that `configure` describes, called as configure(ValueMapperBuilder&) on a
    // new builder: built on the first call for this configure callable and these types,
    // and the same mapper on every later call, for the life of the process.
    template <class F> static std::shared_ptr<ValueMapper> build_for(F configure)
    {
        auto build = [&configure] {
            auto builder = std::make_shared<ValueMapperBuilder<TNative, TElement>>();
            configure(*builder);
            return builder->build();
        };
        return detail::cached_once<std::shared_ptr<ValueMapper>>(
            detail::OnceKey::of_callable<std::shared_ptr<ValueMapper>>(configure), build);
    }

private:
    std::shared_ptr<DataStructures::Dictionary<TNative, TElement>> nte_;
    std::shared_ptr<DataStructures::Dictionary<TElement, TNative>> etn_;
};

} // namespace Quorvale::Mapping
