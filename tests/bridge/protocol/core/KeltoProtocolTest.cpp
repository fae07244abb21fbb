#include "core/KeltoProtocol.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Kelto::KeltoProtocol;

namespace {

std::string Name(unsigned number)
{
    return GetMessageTypeString(static_cast<MessageType>(number));
}

TEST(MessageTypeNames, PrintsTheTableAndUnknownElsewhere)
{
    const std::pair<unsigned, const char*> cases[] = {
        {0, "Unknown"},           {1, "ID_REQ"},        {9, "ALPHA_RQST"},      {43, " MIREL6_ASSN_SET"},
        {44, " MIREL6_SETUP_RQST"}, {45, " MIREL6_SETUP_SET"}, {120, "BRASK_PORT_RQST"}, {443, "HALVO_RESERVED15"},
        {444, "Unknown"},         {495, "Unknown"},     {504, "Unknown"},       {508, "RESERVED_PORT_SET"},
        {509, "Unknown"},         {1023, "Unknown"},    {65534, "Unknown"},     {65535, "INVALID"},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(Name(number), name) << number;
    }
    EXPECT_EQ(GetMessageTypeString(ALPHA_RQST), "ALPHA_RQST");
    EXPECT_EQ(static_cast<unsigned>(MIREL6_SETUP_SET), 45u);
}

TEST(MessageTypeNames, HoldsFiveHundredAndSevenNames)
{
    int named = 0;
    for (unsigned n = 1; n <= 0xFFFF; ++n) {
        named += Name(n) != "Unknown" ? 1 : 0;
    }
    EXPECT_EQ(named + 1, 507); // 0 is itself named "Unknown"
}

TEST(MessageTypeNames, FirstUseFromManyThreads)
{
    std::vector<std::thread> threads;
    std::vector<std::string> names(8);
    for (size_t i = 0; i < names.size(); ++i) {
        threads.emplace_back([&names, i] { names[i] = Name(257); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& name : names) {
        EXPECT_EQ(name, "LOGIN_LOGOUT");
    }
}

} // namespace
