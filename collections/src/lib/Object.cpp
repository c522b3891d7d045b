/*
 * Every Object shares one type descriptor, named GObject, which has no bases.
 */
#include "Quorvale/Object.hpp"

namespace Quorvale {

const Type& Object::static_type()
{
    static const Type type{"GObject", {}};
    return type;
}

const Type& Object::get_type() const { return static_type(); }

} // namespace Quorvale
