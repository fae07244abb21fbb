/*
 * Checks adapter listing, IPv4 parsing and name resolution against the machine's real network
 * setup, so a loopback adapter named lo and a resolvable localhost are required. Failure cases
 * also count the lines logged, through a LogCapture on the logger named below.
 */
#include "Utility/NetworkUtilities.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <ifaddrs.h>

using OrvelBridge::NetworkUtilities;

namespace {

// Has to equal the logger name the utilities use, or the captures stay empty.
const char* const kLogger = "Orvel.Bridge.NetworkUtilities";

// Takes the place of getifaddrs and fails the way it does: -1 with errno set. The list is nulled
// so that no caller reads an uninitialised pointer.
int FailingQuery(ifaddrs** list)
{
    *list = nullptr;
    errno = ENOMEM;
    return -1;
}

} // namespace

TEST(NetworkUtilities, AdaptersHoldLoopbackWithItsIPv4AddressOnly)
{
    const auto adapters = NetworkUtilities::GetLocalNetworkAdapters();
    ASSERT_EQ(adapters.count("lo"), 1u);
    EXPECT_EQ(adapters.at("lo"), "127.0.0.1");
    for (const auto& [name, address] : adapters)
        EXPECT_TRUE(NetworkUtilities::ValidateIPv4Address(address).first) << name << " " << address;
}

TEST(NetworkUtilities, FailingAdapterQueryLogsAndGivesNothing)
{
    OrvelTest::LogCapture log(kLogger);
    EXPECT_TRUE(NetworkUtilities::GetLocalNetworkAdapters(&FailingQuery).empty());
    // Fatal, because the checks below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Priorities()[0], Poco::Message::PRIO_ERROR);
    EXPECT_NE(log.Lines()[0].find("getifaddrs"), std::string::npos);
}

// The expected address matters on failure too: it must be 0.0.0.0.
struct IPv4Row {
    const char* text;
    bool valid;
    const char* address;
    size_t warnings;
};

class IPv4Parse : public ::testing::TestWithParam<IPv4Row> { };

TEST_P(IPv4Parse, ParsesOrWarns)
{
    const IPv4Row& row = GetParam();
    OrvelTest::LogCapture log(kLogger);
    const auto [valid, address] = NetworkUtilities::ValidateIPv4Address(row.text);
    EXPECT_EQ(valid, row.valid);
    EXPECT_EQ(address.to_string(), row.address);
    EXPECT_EQ(log.Lines().size(), row.warnings);
}

INSTANTIATE_TEST_SUITE_P(Texts, IPv4Parse,
    ::testing::Values(IPv4Row{"", false, "0.0.0.0", 0}, IPv4Row{"10.0.0.1", true, "10.0.0.1", 0},
        IPv4Row{"0.0.0.0", true, "0.0.0.0", 0}, IPv4Row{"192.168.1.300", false, "0.0.0.0", 1},
        IPv4Row{"10.0.0", false, "0.0.0.0", 1}, IPv4Row{"10.0.0.1 ", false, "0.0.0.0", 1},
        IPv4Row{"host.example", false, "0.0.0.0", 1}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// The port argument is only a fallback: localhost:1234 gives 1234, not 27410.
TEST(NetworkUtilities, ResolvesLocalhostWithThePortOrTheTextsOwnService)
{
    const auto plain = NetworkUtilities::ResolveDNSName("localhost", 27410);
    ASSERT_FALSE(plain.empty());
    for (const auto& endpoint : plain) {
        EXPECT_TRUE(endpoint.address().is_loopback()) << endpoint.address().to_string();
        EXPECT_EQ(endpoint.port(), 27410);
    }
    const auto withService = NetworkUtilities::ResolveDNSName("localhost:1234", 27410);
    ASSERT_FALSE(withService.empty());
    for (const auto& endpoint : withService)
        EXPECT_EQ(endpoint.port(), 1234);
    // A numeric host resolves to itself without asking anyone.
    const auto numeric = NetworkUtilities::ResolveDNSName("127.0.0.1", 7);
    ASSERT_EQ(numeric.size(), 1u);
    EXPECT_EQ(numeric[0].address().to_string(), "127.0.0.1");
}

// The host is resolvable and only the service name is not, so the failure must come from the
// service part.
TEST(NetworkUtilities, UnresolvableServiceWarnsAndGivesNothing)
{
    OrvelTest::LogCapture log(kLogger);
    EXPECT_TRUE(NetworkUtilities::ResolveDNSName("localhost:no-such-service-name", 27410).empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}
