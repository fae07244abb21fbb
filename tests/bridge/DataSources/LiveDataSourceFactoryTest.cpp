// The bridge's own choice of data source for an intercom selection text.
// Nothing here is started, so nothing is sent.

#include "LiveTestSupport.h"

#include "DataSources/DataSourceFactory.h"
#include "DataSources/IntercomClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Stands for a simulated intercom.
class NamedSource : public OrvelBridge::Client {
public:
    void Start() override {}
    void ApplyChanges() override {}
    void AddChange(std::unique_ptr<OrvelComm::Change>&&) override {}
};

struct Choice {
    const char* text;
    // Expected live matrix as "address:port"; or the simulated source; or none.
    std::optional<std::string> live;
    bool simulated;
    bool simulatedAsked;
};

void PrintTo(const Choice& choice, std::ostream* out) { *out << "'" << choice.text << "'"; }

class DataSourceChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(DataSourceChoice, FollowsTheSelectionText)
{
    const Choice& choice = GetParam();
    LiveTest::LogCapture quiet("Orvel.Bridge");
    std::vector<std::string> asked;
    const auto named = std::make_shared<NamedSource>();
    const OrvelBridge::DataSourceFactory simulated = [&](const std::string& text) -> std::shared_ptr<OrvelBridge::Client> {
        asked.push_back(text);
        return text.rfind("mockdata", 0) == 0 ? named : nullptr;
    };

    const auto source = OrvelBridge::MakeDefaultDataSourceFactory(simulated)(choice.text);
    EXPECT_EQ(!asked.empty(), choice.simulatedAsked);
    if (choice.simulated) {
        EXPECT_EQ(source, named);
    } else if (choice.live) {
        const auto* live = dynamic_cast<const OrvelBridge::IntercomClient*>(source.get());
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->GetIntercomAddressText() + ":" + std::to_string(live->GetIntercomPort()), *choice.live);
    } else {
        EXPECT_EQ(source, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(DataSourceFactory, DataSourceChoice,
    ::testing::Values(Choice{"10.0.0.5", "10.0.0.5:27410", false, false},
        Choice{"0.0.0.0", std::nullopt, false, false}, Choice{"", std::nullopt, false, false},
        Choice{"mockdata-tarn", std::nullopt, true, true},
        // A name the simulated factory doesn't know is a host name; only its
        // IPv4 endpoint counts.
        Choice{"localhost", "127.0.0.1:27410", false, true},
        // Address and port: no IPv4 text, so it goes through resolution.
        Choice{"127.0.0.1:5000", "127.0.0.1:5000", false, true},
        Choice{"localhost:no-such-service-name", std::nullopt, false, true},
        // Numbers in the resolver's short forms are neither addresses nor
        // host names: no live matrix at 0.0.0.7 or 10.0.0.1.
        Choice{"7", std::nullopt, false, true}, Choice{"10.1", std::nullopt, false, true},
        Choice{"7:27000", std::nullopt, false, true}, Choice{"0x0a000001", std::nullopt, false, true}));

TEST(DataSourceFactory, AShortNumberIsRefusedWithItsTextCut)
{
    LiveTest::LogCapture log("Orvel.Bridge");
    const std::string text = "7:" + std::string(100000, 'x');
    EXPECT_EQ(OrvelBridge::MakeDefaultDataSourceFactory(nullptr)(text), nullptr);
    EXPECT_EQ(log.Count("' is neither a dotted IPv4 address nor a host name"), 1u);
    EXPECT_EQ(log.Count("... (100002 bytes)"), 1u) << "a long selection is logged cut";
    EXPECT_EQ(log.Count(std::string(300, 'x')), 0u);
    EXPECT_EQ(log.Count("Invalid argument"), 0u) << "a text that is no address is no error to log bare";
}

TEST(DataSourceFactory, WorksWithoutSimulatedIntercoms)
{
    const auto factory = OrvelBridge::MakeDefaultDataSourceFactory(nullptr);
    EXPECT_NE(dynamic_cast<OrvelBridge::IntercomClient*>(factory("localhost").get()), nullptr);
}

} // namespace
