#pragma once
// Conversions of an instance, held through its Quorvale::Object root, to one service
// type. A registration keeps one per type it answers to, made by the template that
// names the type, so that resolutions by run-time type can test and convert instances.
// The conversion is a dynamic_cast: the only sound way down from a virtual base, and it
// follows the pointer adjustments of multiple inheritance.

#include <memory>
#include <utility>
#include <typeinfo>

#include <Quorvale/Object.hpp>

namespace Wendrift::detail {

class Caster {
public:
    virtual ~Caster() = default;

    // The address of `instance` as the service type, or null when it is none (neither
    // that type nor derived from it nor implementing it).
    virtual void* convert(Quorvale::Object& instance) const = 0;

    // Whether `instance` is of the service type.
    bool accepts(const Quorvale::Object& instance) const
    {
        return convert(const_cast<Quorvale::Object&>(instance)) != nullptr;
    }

    // The C++ class of the service type: an address given by convert() is one of it.
    virtual const std::type_info& service_class() const noexcept = 0;
};

template <class T> class CasterTo final : public Caster {
public:
    static const CasterTo& get()
    {
        static const CasterTo caster;
        return caster;
    }

    void* convert(Quorvale::Object& instance) const override { return dynamic_cast<T*>(&instance); }

    const std::type_info& service_class() const noexcept override { return typeid(T); }

    // The instance as T, sharing its ownership; null when it is no T.
    std::shared_ptr<T> cast(const std::shared_ptr<Quorvale::Object>& instance) const
    {
        return std::dynamic_pointer_cast<T>(instance);
    }

    // The instance as T given the address a caster converted it to (null: none), without
    // converting again when that caster was one for T.
    std::shared_ptr<T> cast(std::shared_ptr<Quorvale::Object> instance, const Caster& by, void* converted) const
    {
        if (converted && by.service_class() == typeid(T))
            return std::shared_ptr<T>(std::move(instance), static_cast<T*>(converted));
        return cast(instance);
    }
};

} // namespace Wendrift::detail
