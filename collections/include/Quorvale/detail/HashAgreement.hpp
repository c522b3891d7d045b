#pragma once
// Whether the default hash of a type agrees with its default equality (equal values hash
// alike), so that a hash set can stand in for a scan with that equality.

#include <functional>
#include <string>
#include <type_traits>

#include "../Equatable.hpp"
#include "../Hashable.hpp"
#include "ElementTraits.hpp"

namespace Quorvale::detail {

// Texts, numbers and enumerations compare and hash by value; objects compare through
// Equatable or by identity and hash through Hashable or by identity, so only an
// Equatable object that is not Hashable may be equal to another yet hash otherwise.
// Other types compare with == and hash with std::hash, which promise to agree.
template <class T>
concept DefaultHashAgrees
    = std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||(
          is_shared_ptr_v<T> && (!object_implements_v<T, Equatable> || object_implements_v<T, Hashable>))
    || (!is_shared_ptr_v<T> && requires(const T& item) {
           std::hash<T> {}(item);
           item == item;
       });

} // namespace Quorvale::detail
