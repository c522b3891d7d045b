#pragma once
// Run-time type descriptors: one per C++ type, with the type's name and its declared
// bases and interfaces. They key container registrations, the promotion registry and
// element conversions, and give the names that messages print.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Quorvale {

class Type {
public:
    Type(std::string name, std::vector<const Type*> bases);
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    const std::string& name() const noexcept { return name_; }
    const std::vector<const Type*>& bases() const noexcept { return bases_; }

    // True when this is `other` or derives from it (class or interface), at any depth.
    bool is_a(const Type& other) const noexcept;

    // Identity: a type is its descriptor.
    bool operator==(const Type& other) const noexcept { return this == &other; }

private:
    std::string name_;
    std::vector<const Type*> bases_;
};

template <class T> const Type& type_of();

namespace detail {

template <class... Bases> std::vector<const Type*> type_list() { return {&type_of<Bases>()...}; }

std::string demangled_name(const char* mangled);

template <class T> struct TypeName {
    static const Type& get()
    {
        static const Type type{demangled_name(typeid(T).name()), {}};
        return type;
    }
};

template <class T>
concept DeclaresType = requires {
    { T::static_type() } -> std::same_as<const Type&>;
};

const Type& fundamental_type(const char* name);

} // namespace detail

// Names of the fundamental element types, as messages show them.
template <> inline const Type& type_of<bool>() { return detail::fundamental_type("gboolean"); }
template <> inline const Type& type_of<char>() { return detail::fundamental_type("gchar"); }
template <> inline const Type& type_of<signed char>() { return detail::fundamental_type("gchar"); }
template <> inline const Type& type_of<unsigned char>() { return detail::fundamental_type("guchar"); }
template <> inline const Type& type_of<short>() { return detail::fundamental_type("gshort"); }
template <> inline const Type& type_of<unsigned short>() { return detail::fundamental_type("gushort"); }
template <> inline const Type& type_of<int>() { return detail::fundamental_type("gint"); }
template <> inline const Type& type_of<unsigned int>() { return detail::fundamental_type("guint"); }
template <> inline const Type& type_of<long>() { return detail::fundamental_type("gint64"); }
template <> inline const Type& type_of<unsigned long>() { return detail::fundamental_type("guint64"); }
template <> inline const Type& type_of<long long>() { return detail::fundamental_type("gint64"); }
template <> inline const Type& type_of<unsigned long long>() { return detail::fundamental_type("guint64"); }
template <> inline const Type& type_of<float>() { return detail::fundamental_type("gfloat"); }
template <> inline const Type& type_of<double>() { return detail::fundamental_type("gdouble"); }
template <> inline const Type& type_of<std::string>() { return detail::fundamental_type("gchararray"); }
template <> inline const Type& type_of<void>() { return detail::fundamental_type("void"); }
// A point in time is the date-time of the element conversions.
template <> inline const Type& type_of<std::chrono::system_clock::time_point>()
{
    return detail::fundamental_type("GDateTime");
}

template <class T> struct TypeOf {
    static const Type& get()
    {
        if constexpr (detail::DeclaresType<T>)
            return T::static_type();
        else
            return detail::TypeName<T>::get();
    }
};
template <class T> struct TypeOf<std::shared_ptr<T>> : TypeOf<std::remove_cv_t<T>> {};
template <class T> struct TypeOf<std::optional<T>> : TypeOf<T> {};

// The descriptor of T: classes declare theirs with QUORVALE_TYPE, shared pointers and
// optionals take their element's, and any other type gets one named after it.
template <class T> const Type& type_of() { return TypeOf<std::remove_cv_t<T>>::get(); }

} // namespace Quorvale

// Declares a class's run-time type: its name and its direct bases and interfaces.
// Place it in a public section of every class derived from Quorvale::Object.
#define QUORVALE_TYPE(NAME, ...)                                                                 \
    static const ::Quorvale::Type& static_type()                                                 \
    {                                                                                            \
        static const ::Quorvale::Type type_{NAME, ::Quorvale::detail::type_list<__VA_ARGS__>()}; \
        return type_;                                                                            \
    }                                                                                            \
    const ::Quorvale::Type& get_type() const override { return static_type(); }
