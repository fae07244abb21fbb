#pragma once

// A table row for the request builders: a configuration, what to build from
// it, and the requests expected, in order.

#include "SchedulerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace OrvelTest {

struct RequestCase {
    const char* name;
    std::function<void(FakeQueryConfiguration&)> state;
    std::function<void(OrvelComm::MessageList&, const OrvelComm::QueryConfiguration&)> build;
    std::vector<std::string> expected;
};

inline std::ostream& operator<<(std::ostream& os, const RequestCase& c) { return os << c.name; }

inline void ExpectRequests(const RequestCase& c)
{
    FakeQueryConfiguration configuration;
    c.state(configuration);
    OrvelComm::MessageList messages;
    c.build(messages, configuration);
    EXPECT_EQ(Describe(messages), c.expected);
}

} // namespace OrvelTest
