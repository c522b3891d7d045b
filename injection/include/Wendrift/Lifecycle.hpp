#pragma once
// How widely one instance of a registration is shared; also the kind of a scope.

#include <array>
#include <string_view>

namespace Wendrift {

enum class Lifecycle {
    // A new instance on every resolution, owned by whoever resolved it.
    TRANSIENT = 0,
    // One instance per scope, made on first resolution and cached in that scope.
    SCOPED = 1,
    // One instance per container, made on first resolution in a scope of its own.
    SINGLETON = 2,
    // As SINGLETON, but made by Container::initialise unless resolved earlier.
    STARTUP = 3,
};

struct LifecycleInfo {
    Lifecycle value;
    std::string_view name;
    std::string_view nick;
};

// Every lifecycle with its registered name and nick.
inline constexpr std::array<LifecycleInfo, 4> lifecycle_values{{
    {Lifecycle::TRANSIENT, "WENDRIFT_LIFECYCLE_TRANSIENT", "transient"},
    {Lifecycle::SCOPED, "WENDRIFT_LIFECYCLE_SCOPED", "scoped"},
    {Lifecycle::SINGLETON, "WENDRIFT_LIFECYCLE_SINGLETON", "singleton"},
    {Lifecycle::STARTUP, "WENDRIFT_LIFECYCLE_STARTUP", "startup"},
}};

} // namespace Wendrift
