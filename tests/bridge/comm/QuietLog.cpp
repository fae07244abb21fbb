// The session's log lines are many; tests that read them capture them, the
// others keep the console quiet.

#include "core/Logger.h"

#include <gtest/gtest.h>

namespace {

class QuietLog : public ::testing::Environment {
public:
    void SetUp() override { Logger::SetLogLevel(Poco::Message::PRIO_FATAL); }
};

const auto* const kQuietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

} // namespace
