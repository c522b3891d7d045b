#pragma once
// Conversions of an instance, held through its Quorvale::Object root, to one service
// type. A registration keeps one per type it answers to, made by the template that
// names the type, so that resolutions by run-time type can test and convert instances.
// The conversion is a dynamic_cast: the only sound way down from a virtual base, and it
// follows the pointer adjustments of multiple inheritance.

#include <memory>

#include <Quorvale/Object.hpp>

namespace Wendrift::detail {

class Caster {
public:
    virtual ~Caster() = default;

    // Whether `instance` is of the service type (is it, derives from it or implements it).
    virtual bool accepts(const Quorvale::Object& instance) const = 0;
};

template <class T> class CasterTo final : public Caster {
public:
    static const CasterTo& get()
    {
        static const CasterTo caster;
        return caster;
    }

    bool accepts(const Quorvale::Object& instance) const override
    {
        return dynamic_cast<const T*>(&instance) != nullptr;
    }

    // The instance as T, sharing its ownership; null when it is no T.
    std::shared_ptr<T> cast(const std::shared_ptr<Quorvale::Object>& instance) const
    {
        return std::dynamic_pointer_cast<T>(instance);
    }
};

} // namespace Wendrift::detail
