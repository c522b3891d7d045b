#pragma once
// The absent value: it has no type and converts to every type as nothing.

#include "Element.hpp"

namespace Quorvale {

class NullElement : public Element {
public:
    QUORVALE_TYPE("QuorvaleNullElement", Element)

    NullElement() = default;

    bool assignable_to_type(const Type& type) override;
    const Type* type() override;
    bool is_null() override;
    std::string to_string() override;

protected:
    bool try_get_into(ElementTarget& target) override;
};

} // namespace Quorvale
