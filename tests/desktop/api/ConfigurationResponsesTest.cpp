/*
 * Feeds JSON intercom messages to the handler through the fixture's receive() and reads the
 * outcome back from the registered models. Message types 65, 66 and 70 are checked on the shared
 * configuration model, types 72 and 74 on matrix resources built in the test itself. Within a test
 * the messages share those models, so later expectations often depend on values left by an earlier
 * message.
 */
#include "../HandlerFixture.h"

#include <string>

using namespace zorvan_desktopclient;

namespace {

// The body goes inside the intercomConfiguration object and is passed without its braces. The
// extra text lands after that object closes, so it must bring its own leading comma: type 70 with
// ,"result":2 puts result beside intercomConfiguration, not in it.
std::string configuration(int type, const std::string& body, const std::string& extra = std::string())
{
    return R"({"messageType":)" + std::to_string(type) + R"(,"intercomConfiguration":{)" + body + "}" + extra + "}";
}

// Has no comma at either end, so a part placed before it must end with one. The values all differ,
// which lets a mixed-up field show.
const char* const Statistics = R"("statistics":{"ramUsage":10,"ramAvailable":20,"flashUsage":30,)"
                               R"("flashAvailable":40,"currentPoolSize":50,"newPoolSize":60,"currentAllocated":70})";

} // namespace

class ConfigurationTest : public HandlerFixture {
protected:
    IntercomConfigurationModel* model() const
    {
        return alias<IntercomConfigurationModel>("intercomConfigurationModel");
    }
};

TEST_F(ConfigurationTest, ResponseCopiesEveryGivenField)
{
    ASSERT_TRUE(receive(configuration(
        65, std::string(R"("resourceCounts":{"partyLineCount":12,"ifbCount":8,"tav4186Count":3},)")
                + R"("flags":{"intercomType":2,"redundantAudio":true,"ringWiring":false,"testAudio":true},)"
                + R"("options":{"keysPerPort":24,"talkLevels":4,"panelsWithGains":5,"remoteVolumesPerPort":6,)"
                + R"("useInputAlphas":true,"generateIndefinitePartyLineTallies":{"isEnabled":true,"isSet":false}},)"
                + Statistics)));
    EXPECT_EQ(model()->partyLineCount(), 12);
    EXPECT_EQ(model()->ifbCount(), 8);
    EXPECT_EQ(model()->tav4186Count(), 3);
    EXPECT_TRUE(model()->hasRedundantAudio());
    EXPECT_TRUE(model()->hasTestAudio());
    EXPECT_EQ(model()->keysPerPort(), 24);
    EXPECT_EQ(model()->talkLevelCount(), 4);
    EXPECT_EQ(model()->panelsWithGainsCount(), 5);
    EXPECT_EQ(model()->remoteVolumesPerPortCount(), 6);
    EXPECT_TRUE(model()->useInputAlphas());
    // The message gives isEnabled true and isSet false. The opposite values prove that the plain
    // getter follows isSet and the _enabled getter follows isEnabled.
    EXPECT_FALSE(model()->generateIndefinitePartyLineTallies());
    EXPECT_TRUE(model()->generateIndefinitePartyLineTallies_enabled());
    EXPECT_EQ(model()->ramUsage(), 10);
    EXPECT_EQ(model()->currentAllocated(), 70);
    // A response sets no pending-change indicator.
    EXPECT_FALSE(model()->isKeysPerPort_changed());
    EXPECT_FALSE(model()->hasOptionsChanged());
}

TEST_F(ConfigurationTest, UpdateWithOnlyOptionsKeepsCountsAndFlagsButOverwritesStatistics)
{
    model()->setPartyLineCount(12);
    model()->setHasRingWiring(true);
    // 99 is a marker: the update below carries no statistics, yet the value must be replaced,
    // while the absent counts and flags stay as they were set.
    model()->setRamUsage(99);
    ASSERT_TRUE(receive(configuration(66, R"("options":{"keysPerPort":32})")));
    EXPECT_EQ(model()->partyLineCount(), 12);
    EXPECT_TRUE(model()->hasRingWiring());
    EXPECT_EQ(model()->keysPerPort(), 32);
    EXPECT_NE(model()->ramUsage(), 99);
}

TEST_F(ConfigurationTest, ChangeResponseMarksOnlyCarriedFields)
{
    struct Case {
        const char* body;
        bool configurationChanged;
        bool optionsChanged;
    };
    // Resource counts raise the configuration indicator and options raise the options indicator,
    // whereas flags alone raise neither. The last body checks that a nested option counts as an
    // option too.
    for (const Case& c : {Case{R"("options":{"keysPerPort":32})", false, true},
                          Case{R"("resourceCounts":{"isoCount":2})", true, false},
                          Case{R"("flags":{"redundantAudio":true})", false, false},
                          Case{R"("options":{"generateIndefinitePartyLineTallies":{"isSet":true,"isEnabled":true}})", false,
                               true}}) {
        // Both summary indicators are cleared for each pass, since one left by the previous body
        // would hide a missing or a wrong mark.
        model()->setHasConfigurationChanged(false);
        model()->setHasOptionsChanged(false);
        ASSERT_TRUE(receive(configuration(70, c.body, R"(,"result":2)")));
        EXPECT_EQ(model()->hasConfigurationChanged(), c.configurationChanged) << c.body;
        EXPECT_EQ(model()->hasOptionsChanged(), c.optionsChanged) << c.body;
        // A failed change still shows what it carries and its result.
        EXPECT_EQ(model()->testResult(), ConfigurationChangeResult::INSUFFICIENT_FLASH);
    }
    // The per-field indicators are not reset in the loop, so they show the sum of all four bodies.
    // Fields that no body carried must still be unmarked, and keysPerPort keeps the 32 from the
    // first body.
    EXPECT_TRUE(model()->isKeysPerPort_changed());
    EXPECT_TRUE(model()->isIsoCount_changed());
    EXPECT_TRUE(model()->isGenerateIndefinitePartyLineTallies_changed());
    EXPECT_FALSE(model()->isPartyLineCount_changed());
    EXPECT_FALSE(model()->istalkLevelCount_changed());
    EXPECT_EQ(model()->keysPerPort(), 32);
}

TEST_F(ConfigurationTest, IntercomNameResponsesWriteMatrixZero)
{
    // The matrix with index 1 is built first, so picking the first matrix instead of the one with
    // index 0 would fail the test.
    auto other = context.build<MatrixResource>();
    other->setMatrixIndex(1);
    auto matrix = context.build<MatrixResource>();
    matrix->setMatrixIndex(0);

    // Refused silently while not connected.
    ASSERT_TRUE(receive(R"({"messageType":72,"alphas":{"alpha4":"MAIN"}})"));
    // The message still counts as handled, as receive() returns true, but the name must not reach
    // the matrix.
    EXPECT_TRUE(matrix->alpha_4().isEmpty());

    setConnection(IntercomConnectionState::CONNECTED);
    ASSERT_TRUE(receive(R"({"messageType":72,"alphas":{"alpha4":"MAIN","alpha8U":"Haupt"}})"));
    EXPECT_EQ(matrix->alpha_4(), "MAIN");
    EXPECT_EQ(matrix->alpha_8U(), "Haupt");
    EXPECT_FALSE(matrix->alpha_4_changed());
    EXPECT_TRUE(other->alpha_4().isEmpty());

    // A change carrying only alpha8 touches alpha8 and its indicator only.
    setConnection(IntercomConnectionState::DISCONNECTED);
    // Unlike type 72 above, type 74 is applied while disconnected. The alpha_4 value MAIN comes
    // from the earlier response and must survive.
    ASSERT_TRUE(receive(R"({"messageType":74,"alphas":{"alpha8":"MAINHALL"},"result":0})"));
    EXPECT_EQ(matrix->alpha_8(), "MAINHALL");
    EXPECT_TRUE(matrix->alpha_8_changed());
    EXPECT_FALSE(matrix->alpha_4_changed());
    EXPECT_EQ(matrix->alpha_4(), "MAIN");
}
