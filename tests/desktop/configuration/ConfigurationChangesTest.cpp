/*
 * Dispatches edits of the intercom configuration and compares two effects: the requests recorded
 * by the fixture, and the test result and validity held in the shared configuration model. The
 * table-driven tests bring the model into a known state, dispatch one action and then compare.
 * Model and request list live on from one table row to the next, so each row has to restore what
 * it depends on before it dispatches. Requests are compared by field count as well as by value,
 * which also catches fields sent without need.
 */
#include "ConfigurationFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace zorvan_desktopclient;

class ConfigurationChangesTest : public ConfigurationFixture {
protected:
    IntercomConfigurationModel* model() const
    {
        return alias<IntercomConfigurationModel>("intercomConfigurationModel");
    }
    // The part of the one recorded configuration change request that is set.
    Json::Value sent() const
    {
        // An EXPECT is used because an ASSERT can't return from a function that yields a value.
        // The test goes on after a failure, so the next line returns a null value instead of
        // indexing an empty list.
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? Json::Value() : requests[0]["intercomConfiguration"];
    }
};

// Count and switch edits withdraw an earlier passing test: the result goes back to UNKNOWN,
// validity is lost, and the request names the edited field alone.
TEST_F(ConfigurationChangesTest, AnEffectiveCountOrSwitchEditNeedsANewTest)
{
    struct Case {
        const char* name;
        // Puts the model into the state before the edit. Where it does nothing, the row starts
        // from the values that reset() leaves.
        std::function<void(IntercomConfigurationModel*)> present;
        std::function<void(velmoclient::ActionDispatcher&)> edit;
        // Group and field say where in the request the new value is expected, such as ifbCount
        // within resourceCounts.
        const char* group;
        const char* field;
        Json::Value value;
    };
    // Each edit has to differ from the present value, or nothing would be sent. The IFB row goes
    // from 16 to 32, and the snoop tally row starts from true because it switches the option off.
    const std::vector<Case> cases = {
        {"ifb count", [](auto* m) { m->setIfbCount(16); }, [](auto& d) { d.dispatch(ChangeIFBCountAction{32}); },
         "resourceCounts", "ifbCount", 32},
        {"party lines", [](auto*) {}, [](auto& d) { d.dispatch(ChangePartyLineCountAction{5}); }, "resourceCounts",
         "partyLineCount", 5},
        {"TAV", [](auto*) {}, [](auto& d) { d.dispatch(ChangeTAV4186CountAction{3}); }, "resourceCounts",
         "tav4186Count", 3},
        {"unicode", [](auto*) {}, [](auto& d) { d.dispatch(SetEnableUnicodeAlphasAction{true}); }, "options",
         "enableUnicodeAlphas", true},
        {"snoop tallies", [](auto* m) { m->setGenerateSnoopTallies(true); },
         [](auto& d) { d.dispatch(SetTalliesForSnoopTalliesAction{false}); }, "options", "generateSnoopTallies", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sent() expects exactly one request, so those of the previous row have to go first.
        requests.clear();
        // The reset comes before present(), which would otherwise be undone, and the passing
        // result is set after both so that the edit has something to withdraw.
        model()->reset();
        c.present(model());
        model()->setTestResult(ConfigurationChangeResult::SUCCESS);
        model()->setIsValidConfiguration(true);
        c.edit(dispatcher);
        EXPECT_EQ(model()->testResult(), ConfigurationChangeResult::UNKNOWN);
        EXPECT_FALSE(model()->isValidConfiguration());
        const Json::Value group = sent()[c.group];
        EXPECT_EQ(group[c.field], c.value) << group.toStyledString();
        // A size of 1 shows that unchanged neighbours aren't sent along: the IFB row has to give a
        // group with ifbCount 32 and nothing else.
        EXPECT_EQ(group.size(), 1u) << group.toStyledString();
    }
}

// Choosing the value already in force must not cost the user a passing test: no request goes out,
// and result and validity stay.
TEST_F(ConfigurationChangesTest, AnEditToThePresentValueChangesNothing)
{
    model()->setPartyLineCount(7);
    model()->setKeysPerPort(96);
    model()->setTestResult(ConfigurationChangeResult::SUCCESS);
    model()->setIsValidConfiguration(true);
    dispatcher.dispatch(ChangePartyLineCountAction{7});
    dispatcher.dispatch(SetKeysPerPortAction{96});
    // This option isn't set above, so the step relies on a fresh model already holding false.
    dispatcher.dispatch(SetUseInputAlphasAction{false});
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(model()->isValidConfiguration());
    EXPECT_EQ(model()->testResult(), ConfigurationChangeResult::SUCCESS);
}

// Some numeric options only make sense in pairs, so an edit to one may have to send its partner
// too. The rows show when the partner goes along and when it is left alone.
TEST_F(ConfigurationChangesTest, NumericOptionsFollowTheirPairRules)
{
    // The 256 comes back in the rows that set labels or gains per panel while no panel count is
    // set: the edit then sends the number of ports as the number of panels.
    active()->setPortCount(256);
    struct Case {
        const char* name;
        std::function<void(IntercomConfigurationModel*)> present;
        std::function<void(velmoclient::ActionDispatcher&)> edit;
        std::vector<std::pair<const char*, int>> expected;
    };
    // Going to 128 keys with 4 setup pages also sends 8 pages, but 96 keys with 8 pages send the
    // keys alone. A first panel count brings 96 labels or 128 gains with it; a count raised from 4
    // to 10 brings nothing. Zero on one side sends zero for both.
    const std::vector<Case> cases = {
        {"keys raise the setup pages", [](auto* m) { m->setSetupPagesPerPort(4); },
         [](auto& d) { d.dispatch(SetKeysPerPortAction{128}); }, {{"keysPerPort", 128}, {"setupPagesPerPort", 8}}},
        {"keys within the pages", [](auto* m) { m->setSetupPagesPerPort(8); },
         [](auto& d) { d.dispatch(SetKeysPerPortAction{96}); }, {{"keysPerPort", 96}}},
        {"first key label panels", [](auto*) {}, [](auto& d) { d.dispatch(SetPanelsWithKeyLabelsAction{10}); },
         {{"panelsWithKeyLabels", 10}, {"keyLabelsPerPanel", 96}}},
        {"more key label panels", [](auto* m) { m->setPanelsWithKeyLabelsCount(4); },
         [](auto& d) { d.dispatch(SetPanelsWithKeyLabelsAction{10}); }, {{"panelsWithKeyLabels", 10}}},
        {"key labels off", [](auto* m) { m->setPanelsWithKeyLabelsCount(4); },
         [](auto& d) { d.dispatch(SetPanelsWithKeyLabelsAction{0}); }, {{"panelsWithKeyLabels", 0}, {"keyLabelsPerPanel", 0}}},
        {"labels per panel for every port", [](auto*) {}, [](auto& d) { d.dispatch(SetKeyLabelsPerPanelAction{48}); },
         {{"panelsWithKeyLabels", 256}, {"keyLabelsPerPanel", 48}}},
        {"first gain panels", [](auto*) {}, [](auto& d) { d.dispatch(SetPanelsWithRemoteGainsAction{10}); },
         {{"panelsWithGains", 10}, {"remoteVolumesPerPort", 128}}},
        {"gain panels with gains", [](auto* m) { m->setRemoteVolumesPerPortCount(32); },
         [](auto& d) { d.dispatch(SetPanelsWithRemoteGainsAction{10}); }, {{"panelsWithGains", 10}}},
        {"gains per panel for every port", [](auto*) {}, [](auto& d) { d.dispatch(SetRemoteGainsPerPanelAction{16}); },
         {{"panelsWithGains", 256}, {"remoteVolumesPerPort", 16}}},
        {"gains off", [](auto* m) { m->setRemoteVolumesPerPortCount(32); m->setPanelsWithGainsCount(3); },
         [](auto& d) { d.dispatch(SetRemoteGainsPerPanelAction{0}); }, {{"panelsWithGains", 0}, {"remoteVolumesPerPort", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        model()->reset();
        c.present(model());
        // A failed result is used here because it must outlast the edit; UNKNOWN afterwards would
        // mean that it had been cleared.
        model()->setTestResult(ConfigurationChangeResult::INSUFFICIENT_RAM);
        model()->setIsValidConfiguration(true);
        c.edit(dispatcher);
        const Json::Value options = sent()["options"];
        // Reading a missing field from a constant Json value gives null, and null reads as 0. The
        // rows that expect 0 therefore need this size check as well as the comparison below.
        EXPECT_EQ(options.size(), c.expected.size()) << options.toStyledString();
        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(options[field].asInt(), value) << field;
        EXPECT_FALSE(model()->isValidConfiguration());
        // The bridge's answer brings the new result.
        EXPECT_EQ(model()->testResult(), ConfigurationChangeResult::INSUFFICIENT_RAM);
    }
}

// Asking whether the configuration is valid has three outcomes: a passed test makes it valid, an
// unknown result sends a test request, and a failed one does neither.
TEST_F(ConfigurationChangesTest, TestEnablesApplyOnlyAfterAPassingResult)
{
    struct Case {
        ConfigurationChangeResult::Type result;
        bool valid;
        size_t sent;
    };
    for (const Case& c : {Case{ConfigurationChangeResult::SUCCESS, true, 0},
                          Case{ConfigurationChangeResult::UNKNOWN, false, 1},
                          Case{ConfigurationChangeResult::INSUFFICIENT_FLASH, false, 0},
                          Case{ConfigurationChangeResult::INVALID_PARAMETER, false, 0}}) {
        SCOPED_TRACE(c.result);
        requests.clear();
        // Validity starts as false, so true can only come from the dispatched action.
        model()->setIsValidConfiguration(false);
        model()->setTestResult(c.result);
        dispatcher.dispatch(CheckIfValidAction{});
        EXPECT_EQ(model()->isValidConfiguration(), c.valid);
        // Stops the test on a wrong count, because the next step indexes the first request.
        ASSERT_EQ(requests.size(), c.sent);
        if (c.sent) {
            // The test request carries no resource count: it asks about the configuration without
            // changing it.
            EXPECT_EQ(requests[0]["intercomConfiguration"]["resourceCounts"].size(), 0u);
        }
    }
}

// The three actions are dispatched in a fixed order, and the indexes below follow it. Apply and
// clear are told apart by their type, 8 against 9, and the licence request by its message type.
TEST_F(ConfigurationChangesTest, ApplyClearAndLicencesSendTheirRequests)
{
    dispatcher.dispatch(ApplyConfigurationChangesAction{});
    dispatcher.dispatch(ClearConfigurationChangesAction{});
    dispatcher.dispatch(RequestFrameLicensesAction{});
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["messageType"].asInt(), 27);
    EXPECT_EQ(requests[0]["type"].asInt(), 8);
    EXPECT_EQ(requests[1]["type"].asInt(), 9);
    EXPECT_EQ(requests[2]["messageType"].asInt(), 95);
}
