#pragma once
// Checks that an action fails with one error of a given domain, code and message.

#include <gtest/gtest.h>

#include <Quorvale/Errors.hpp>

#include <string>

namespace QuorvaleTests {

template <class E, class F> void expect_error(F&& action, typename E::Code code, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "no error; expected: " << message;
    } catch (const E& error) {
        EXPECT_EQ(error.domain(), E::domain_name());
        EXPECT_EQ(error.error_code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace QuorvaleTests
