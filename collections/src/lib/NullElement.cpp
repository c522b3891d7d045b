/*
 * NullElement is the element that holds nothing: it fits any type, has no type descriptor, and
 * gives its target nothing while still reporting success.
 */
#include "Quorvale/NullElement.hpp"

namespace Quorvale {

bool NullElement::assignable_to_type(const Type&) { return true; }

const Type* NullElement::type() { return nullptr; }

bool NullElement::is_null() { return true; }

std::string NullElement::to_string() { return "Element[null]"; }

bool NullElement::try_get_into(ElementTarget& target)
{
    target.take_nothing();
    return true;
}

} // namespace Quorvale
