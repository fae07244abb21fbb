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
        Choice{"localhost:no-such-service-name", std::nullopt, false, true}));

TEST(DataSourceFactory, WorksWithoutSimulatedIntercoms)
{
    const auto factory = OrvelBridge::MakeDefaultDataSourceFactory(nullptr);
    EXPECT_NE(dynamic_cast<OrvelBridge::IntercomClient*>(factory("localhost").get()), nullptr);
}

} // namespace
