#pragma once
// Classes for the container's tests: construction counting, named instances, an
// interface with an implementation that moves the pointer, and a log collector.

#include <glib.h>

#include <Quorvale/Errors.hpp>
#include <Wendrift/Wendrift.hpp>

#include "LogCapture.hpp"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace WendriftTests {

// Counts the constructions and destructions of Self.
template <class Self> class Counted : public virtual Quorvale::Object {
public:
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<int> destroyed{0};

protected:
    Counted() { ++constructed; }
    ~Counted() override { ++destroyed; }
};

// What happened to T's instances since the tally was taken.
template <class T> class Tally {
public:
    int made() const { return T::constructed - made_; }
    int freed() const { return T::destroyed - freed_; }
    int alive() const { return made() - freed(); }

private:
    int made_ = T::constructed;
    int freed_ = T::destroyed;
};

class Service : public Counted<Service> {
public:
    QUORVALE_TYPE("Service", Quorvale::Object)
};

class Unregistered : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Unregistered", Quorvale::Object)
};

class Greeter : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Greeter", Quorvale::Object)
    virtual std::string greet() const = 0;
};

// Greeter is its second base, so casting to it moves the pointer.
class EnglishGreeter : public Counted<EnglishGreeter>, public Greeter {
public:
    QUORVALE_TYPE("EnglishGreeter", Quorvale::Object, Greeter)
    std::string greet() const override { return "hello"; }
};

// An instance told apart by the name its factory gives it.
class Named : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Named", Quorvale::Object)
    explicit Named(std::string given) : name(std::move(given)) {}
    const std::string name;
};

inline Wendrift::TypedFactoryDelegate<Named> named(std::string name)
{
    return [name](const std::shared_ptr<Wendrift::Scope>&) { return std::make_shared<Named>(name); };
}

// The elements of any sequence (an Enumerable, a Lot, …), in order.
template <class S> std::vector<typename S::element_type> to_vector(const std::shared_ptr<S>& sequence)
{
    using T = typename S::element_type;
    std::vector<T> items;
    sequence->iterate([&items](const T& item) { items.push_back(item); });
    return items;
}

// Runs `step`, which must throw ContainerError with `code` and `message`.
inline void expect_container_error(const std::function<void()>& step, Wendrift::ContainerError::Code code,
                                   const std::string& message)
{
    try {
        step();
        ADD_FAILURE() << "no error; expected: " << message;
    } catch (const Wendrift::ContainerError& error) {
        EXPECT_EQ(error.domain(), "wendrift-container-error-quark");
        EXPECT_EQ(error.error_code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

// Collects the warnings and criticals of the container while it lives.
class LogCapture : public QuorvaleTests::LogCapture {
public:
    LogCapture() : QuorvaleTests::LogCapture(Wendrift::log_domain) {}
};

} // namespace WendriftTests
