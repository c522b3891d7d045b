#pragma once
// Owning holders for GLib and GObject resources, and GError turned into an exception.

#include <glib-object.h>

#include <utility>

namespace Harrowick::detail {

// One reference to a GObject, released when the holder goes.
template <class T> class GObjectPtr {
public:
    GObjectPtr() = default;
    // Adopts a reference the caller owns.
    static GObjectPtr adopt(T* object)
    {
        GObjectPtr holder;
        holder.object_ = object;
        return holder;
    }
    // Takes a new reference to `object`.
    static GObjectPtr ref(T* object)
    {
        return adopt(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
    }

    GObjectPtr(const GObjectPtr& other) : object_(other.object_) { if (object_) g_object_ref(object_); }
    GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GObjectPtr& operator=(GObjectPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~GObjectPtr()
    {
        if (object_)
            g_object_unref(object_);
    }

    T* get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// Throws `error` (and frees it): an IOError for GIO's I/O domain, else a Quorvale::Error
// with GLib's domain text, code and message.
[[noreturn]] void throw_gerror(GError* error);

} // namespace Harrowick::detail
