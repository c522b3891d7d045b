#pragma once
// Collects the pairs of a value mapper, and optionally the equality and hash of either
// side (each side's defaults otherwise). Pairs are kept in order and not checked for
// duplicates: in each direction a later pair replaces an earlier one with an equal key.

#include <memory>
#include <utility>
#include <vector>

#include "../Delegates.hpp"
#include "../Forward.hpp"
#include "../Object.hpp"
#include "ValueMapping.hpp"

namespace Quorvale::Mapping {

template <class TNative, class TElement> class ValueMapperBuilder : public virtual Object {
public:
    QUORVALE_TYPE("QuorvaleMappingValueMapperBuilder", Object)

    // An empty builder, to be created with std::make_shared.
    ValueMapperBuilder() = default;

    // Adds the pair of `native` and `element`; gives the builder, so that calls chain.
    std::shared_ptr<ValueMapperBuilder> map(const TNative& native, const TElement& element)
    {
        auto mapping = std::make_shared<ValueMapping<TNative, TElement>>();
        mapping->set_native(native);
        mapping->set_element(element);
        mappings_.push_back(std::move(mapping));
        return shared_from(this);
    }

    // How native values are told apart: an equality and a hash that agrees with it.
    std::shared_ptr<ValueMapperBuilder> with_native_equality(EqualityDelegate<TNative> equality,
                                                             HashDelegate<TNative> hash)
    {
        native_equal_func_ = std::move(equality);
        native_hash_func_ = std::move(hash);
        return shared_from(this);
    }

    // How element values are told apart: an equality and a hash that agrees with it.
    std::shared_ptr<ValueMapperBuilder> with_element_equality(EqualityDelegate<TElement> equality,
                                                              HashDelegate<TElement> hash)
    {
        element_equal_func_ = std::move(equality);
        element_hash_func_ = std::move(hash);
        return shared_from(this);
    }

    // A new mapper of the pairs added so far; later pairs do not reach it.
    std::shared_ptr<ValueMapper<TNative, TElement>> build()
    {
        return std::make_shared<ValueMapper<TNative, TElement>>(*this);
    }

private:
    friend class ValueMapper<TNative, TElement>;

    HashDelegate<TNative> native_hash_func_;
    EqualityDelegate<TNative> native_equal_func_;
    HashDelegate<TElement> element_hash_func_;
    EqualityDelegate<TElement> element_equal_func_;
    std::vector<std::shared_ptr<ValueMapping<TNative, TElement>>> mappings_;
};

} // namespace Quorvale::Mapping
