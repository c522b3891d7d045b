#include "Quorvale/Type.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace Quorvale {

Type::Type(std::string name, std::vector<const Type*> bases) : name_(std::move(name)), bases_(std::move(bases)) {}

bool Type::is_a(const Type& other) const noexcept
{
    if (this == &other)
        return true;
    for (const Type* base : bases_)
        if (base->is_a(other))
            return true;
    return false;
}

namespace detail {

std::string demangled_name(const char* mangled)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

const Type& fundamental_type(const char* name)
{
    // Several C++ types share one name (long and long long are both gint64), and they
    // share one descriptor too, so that conversions treat them alike.
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<Type>, std::less<>> types;
    std::lock_guard guard(lock);
    auto found = types.find(name);
    if (found == types.end())
        found = types.emplace(name, std::make_unique<Type>(name, std::vector<const Type*>{})).first;
    return *found->second;
}

} // namespace detail

} // namespace Quorvale
