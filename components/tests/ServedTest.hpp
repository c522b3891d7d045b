#pragma once
// A fixture for tests that render through a running web application: the application,
// served on 127.0.0.1 once the test starts it, and one client of it.

#include <string>

#include <gtest/gtest.h>

#include "HttpHarness.hpp"

namespace VeltTests {

class ServedTest : public testing::Test {
protected:
    // The answer to a GET of `target`, the main context dispatched meanwhile.
    HarrowickTests::Response get(const std::string& target)
    {
        HarrowickTests::Response response;
        server.serve_while([&] { response = client.fetch(server.url(target)); });
        return response;
    }

    HarrowickTests::TestApp server;
    HarrowickTests::HttpClient client;
};

} // namespace VeltTests
