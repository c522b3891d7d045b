#pragma once
// Helpers of the JSON tests: parsing shortcuts, GIO memory streams and error assertions.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <Quorvale/Json/Json.hpp>

#include "LogCapture.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuorvaleJsonTests {

using Quorvale::Json::JsonElement;
using Quorvale::Json::JsonElementPtr;

inline JsonElementPtr parse(const std::string& json) { return JsonElement::from_string(json); }

// The compact text of an element that may be any element class.
inline std::string text_of(const std::shared_ptr<Quorvale::Element>& element)
{
    return JsonElement::from_element(element)->stringify(false);
}

template <class T> using GObjectPtr = std::unique_ptr<T, Quorvale::Json::detail::GObjectUnref>;

inline GObjectPtr<GInputStream> memory_input(const std::string& data)
{
    return GObjectPtr<GInputStream>(
        g_memory_input_stream_new_from_data(g_memdup2(data.data(), data.size()), static_cast<gssize>(data.size()), g_free));
}

inline GObjectPtr<GOutputStream> memory_output()
{
    return GObjectPtr<GOutputStream>(g_memory_output_stream_new_resizable());
}

// What a memory output stream holds so far.
inline std::string written(GOutputStream* stream)
{
    auto* memory = G_MEMORY_OUTPUT_STREAM(stream);
    return std::string(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                       g_memory_output_stream_get_data_size(memory));
}

// The compact texts of a sequence of JSON elements, in order.
template <class S> std::vector<std::string> texts(const std::shared_ptr<S>& elements)
{
    std::vector<std::string> result;
    elements->iterate([&](const JsonElementPtr& element) { result.push_back(element->stringify(false)); });
    return result;
}

// Runs `action` and checks that it throws an error of `domain`, `code` and `message`.
template <class Action>
void expect_error(Action&& action, const std::string& domain, int code, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "no error was thrown; expected: " << message;
    } catch (const Quorvale::Error& error) {
        EXPECT_EQ(error.domain(), domain);
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

// Runs `action` on a thread of its own with a stack of `bytes`, as small as a worker's
// may be, and waits for it. The action must not throw.
inline void on_small_stack(const std::function<void()>& action, size_t bytes = 256 * 1024)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    const int made = pthread_create(
        &thread, &attributes,
        [](void* data) -> void* {
            (*static_cast<const std::function<void()>*>(data))();
            return nullptr;
        },
        const_cast<std::function<void()>*>(&action));
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(made, 0);
    pthread_join(thread, nullptr);
}

} // namespace QuorvaleJsonTests
