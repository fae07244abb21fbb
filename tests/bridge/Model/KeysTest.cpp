/*
 * Exercises key and keypanel edits made in a client root over live data, from the pending edit and
 * its preview line to the change request, its answer and its undo. The fixture loads the limits
 * and one labelled key into the live root; the tests then edit through the client or deliver more
 * live records and look at what the client shows. A key's levels and label are independent, so an
 * edit or a record affects only those it names. Indexes count from zero in calls and from one in
 * preview texts. The assignment rules draw on limits, capabilities, port facts and panel types
 * that are all given to the live root.
 */
#include "ModelTestSupport.h"

#include "Model/IntercomConfiguration.h"
#include "comm/KeyActivityModel.h"
#include "Utility/KeyChangedEventParameters.h"
#include "Utility/PreviewChangeItem.h"
#include "messages/KeyMessages.h"
#include "messages/PortMessages.h"
#include "model/records/IntercomCapabilitiesModel.h"

#include <gtest/gtest.h>

using namespace OrvelBridge;
using namespace OrvelBridge::Model;
using Definitions::KeyAssignmentResult;
using Definitions::KeyAssignmentValidationWarning;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::KeypanelLayerDirection;
using Kelto::Model::KeyAssignmentModel;
using Kelto::Model::KeyModel;
using Kelto::Model::KeypanelModel;

namespace {

// Matrix 0 is the default; one row of the rules table passes 1 to address a port on another
// matrix.
KeyAssignmentModel Assign(KeypanelLayerDirection direction, uint8_t level, FunctionType type, uint16_t index,
                          uint8_t matrix = 0)
{
    KeyAssignmentModel assignment(direction, level);
    assignment.SetMatrixIndex(matrix);
    assignment.SetFunctionType(type);
    assignment.SetFunctionIndex(index);
    return assignment;
}

// Without a label the field stays unset, so the record says nothing about it. Key({}, "EDIT") is
// the reverse: it names the label and no level.
KeyModel Key(std::initializer_list<KeyAssignmentModel> assignments, const char* label = nullptr)
{
    KeyModel key;
    for (const auto& assignment : assignments)
        key.GetKeyAssignments().push_back(assignment);
    if (label != nullptr)
        key.label = std::string(label);
    return key;
}

constexpr auto Talk = KeypanelLayerDirection::Talk;
constexpr auto Listen = KeypanelLayerDirection::Listen;

// Shared start of the tests: the limits below and one live key, both delivered before the client
// is used.
struct Keys : ModelTestSupport::LiveAndClient {
    void SetUp() override
    {
        Kelto::Model::IntercomConfigurationModel record;
        record.portCount = 8;
        // Party line indexes run from 0 to 3; the rules table uses 3 as the last valid one and 4
        // as the first beyond.
        record.partyLineCount = 4;
        record.specialListCount = 2;
        record.setupPagesPerPort = 4;
        record.panelsPerPort = 4;
        record.keysPerPort = 16;
        // Talk levels 0 and 1 exist, but only listen level 0.
        record.talkLevels = 2;
        record.listenLevels = 1;
        live.OnConfigurationReceived(&record);
        KeyModel key = Key({Assign(Talk, 0, FunctionType::PartyLine, 1), Assign(Listen, 0, FunctionType::Port, 2)},
                           "LIVE");
        live.OnKeyModelDataReceived(3, 0, 5, &key);
    }
};

} // namespace

TEST_F(Keys, KeyEditsArePendingPerLevelAndLiveDataDropsThem)
{
    int raised = 0;
    auto handle = client.GetKeyChangedEvent().Subscribe([&](KeyChangedEventParameters* parameters) {
        ++raised;
        EXPECT_EQ(parameters->GetPortIndex(), 3);
        EXPECT_EQ(parameters->GetKeyIndex(), 5);
    });
    // Names talk level 0 alone. With true as the last argument the edit raises the key event,
    // once.
    auto shown = client.ApplyKeyChange(3, 0, 5, Key({Assign(Talk, 0, FunctionType::SpecialList, 0)}), true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(raised, 1);

    const KeyModel view = client.GetPage(3, 0)->GetKey(5);
    // The view is merged: the talk level comes from the edit, the listen level and the label from
    // the live key.
    ASSERT_EQ(view.GetKeyAssignments().size(), 2u);
    EXPECT_EQ(view.GetKeyAssignments()[0].GetFunctionType(), FunctionType::SpecialList);
    EXPECT_EQ(view.label.GetValue(), "LIVE");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Port[4] Page[1].Key[6].Talk[1] \"PartyLine 2\" -> \"SpecialList 1\""}));
    auto items = std::vector<PreviewChangeItem>();
    client.GenerateChangeList(items);
    // The item itself keeps the page index from zero, unlike its text.
    EXPECT_EQ(items[0].GetPageIndex(), 0);
    // The change is filed under the port that owns the key, not under the special list assigned to
    // it.
    EXPECT_EQ(items[0].GetEffectiveFunctionType(), FunctionType::Port);

    // The listen level changes live: the talk edit stays.
    KeyModel listen = Key({Assign(Listen, 0, FunctionType::Port, 4)});
    live.OnKeyModelDataReceived(3, 0, 5, &listen);
    EXPECT_EQ(Lines().size(), 1u);
    // The client passes on live changes too: one event for the edit, one for the listen level.
    EXPECT_EQ(raised, 2);
    // The talk level changes live: the edit is dropped.
    KeyModel talk = Key({Assign(Talk, 0, FunctionType::PartyLine, 3)});
    live.OnKeyModelDataReceived(3, 0, 5, &talk);
    EXPECT_TRUE(Lines().empty());
    // Index 3 can only come from the new live record: the edit had index 0 and the first live key
    // index 1.
    EXPECT_EQ(client.GetPage(3, 0)->GetKey(5).GetKeyAssignments()[0].GetFunctionIndex(), 3);
}

TEST_F(Keys, EditEqualToLiveIsNoChangeAndClearRestores)
{
    EXPECT_FALSE(client.ApplyKeyChange(3, 0, 5, Key({Assign(Talk, 0, FunctionType::PartyLine, 1)}), false));
    EXPECT_TRUE(Lines().empty());
    // The empty assignment list clears no level; only the label is edited.
    client.ApplyKeyChange(3, 0, 5, Key({}, "EDIT"), false);
    EXPECT_TRUE(client.ClearPortKeyChangeFlags(3, false));
    EXPECT_EQ(client.GetPage(3, 0)->GetKey(5).label.GetValue(), "LIVE");
    // The first clear removed the port's only edit, so a second one has nothing to do and says so.
    EXPECT_FALSE(client.ClearPortKeyChangeFlags(3, false));
}

TEST_F(Keys, KeypanelEditsAndKeyActivity)
{
    KeypanelModel panel;
    panel.configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(5);
    panel.setupPageIndex = 0;
    live.OnKeypanelModelDataReceived(2, 0, &panel);

    std::vector<int> keyCounts;
    // Subscribed after the live panel arrived, so the list starts with the edit's event.
    auto handle = client.GetKeypanelChangedEvent().Subscribe(
        [&](BrimbleMessages::KeyPanelUpdate* update) { keyCounts.push_back(update->GetKeyPanel().GetKeyCount().GetValue()); });
    KeypanelModel change;
    // Only the setup page is named; the configured type stays as received.
    change.setupPageIndex = 2;
    client.ApplyKeypanelChange(2, 0, change, true);
    EXPECT_EQ(client.GetKeypanel(2, 0)->GetView().setupPageIndex.GetValue(), 2);
    // Port and keypanel are shown one higher, as for keys, but the setup page values stand as they
    // are stored.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Port[3] Keypanel[1].SetupPage \"0\" -> \"2\""}));

    OrvelComm::KeyActivityModel received;
    received.talkActive = false;
    received.listenActive = true;
    // Activity is live state, not an edit: it is delivered to the live root and read through the
    // client's keypanel.
    live.OnKeyActivityDataReceived(2, 0, 7, &received);
    const auto activity = client.GetKeypanel(2, 0)->GenerateKeyActivityModels();
    ASSERT_EQ(activity.count(7), 1u);
    EXPECT_TRUE(activity.at(7).listen.GetValue());
    // One update for the setup page edit and one for the key activity.
    EXPECT_EQ(keyCounts.size(), 2u);
    EXPECT_EQ(client.GenerateKeypanelModels(2).size(), 1u);
}

// Key states of positions past the port's four keypanels make no keypanel.
TEST_F(Keys, KeyActivityBeyondThePortsKeypanelsIsDropped)
{
    int raised = 0;
    auto handle = client.GetKeypanelChangedEvent().Subscribe([&](BrimbleMessages::KeyPanelUpdate*) { ++raised; });
    OrvelComm::KeyActivityModel received;
    received.talkActive = true;
    received.listenActive = false;
    // With four panels per port the valid indexes are 0 to 3, so 3 is the last one taken, and 4
    // and 15 are dropped without an event.
    for (uint8_t keypanel : {3, 4, 15})
        live.OnKeyActivityDataReceived(1, keypanel, 2, &received);
    EXPECT_EQ(raised, 1);
    const auto keypanels = client.GenerateKeypanelModels(1);
    // Only keypanel 3 exists now: activity for it does not create 0 to 2.
    ASSERT_EQ(keypanels.size(), 1u);
    EXPECT_EQ(keypanels.begin()->first, 3);
    EXPECT_TRUE(client.GetKeypanel(1, 3)->GenerateKeyActivityModels().at(2).talk.GetValue());
}

TEST_F(Keys, AssignmentRules)
{
    Kelto::Model::IntercomCapabilitiesModel capabilities;
    // This is a copy, so the flag counts only once the map is set back and the record delivered.
    auto map = capabilities.GetCapabilities();
    map[Kelto::Capability::PPL_AND_PPLI] = true;
    capabilities.SetCapabilities(map);
    live.OnCapabilitiesReceived(&capabilities);
    // Makes port 6 a trunk and port 7 a TAV4186; the other ports have neither fact. The
    // confirmation rows at the end of the table depend on these two.
    live.SetPortFactsProvider([](uint16_t port) {
        IntercomConfiguration::PortFacts facts;
        facts.isTrunk = port == 6;
        facts.isTAV4186 = port == 7;
        return facts;
    });
    // Key 5 of port 3 page 0 holds a party line on talk level 0.
    KeyModel point = Key({Assign(Talk, 0, FunctionType::Port, 1)});
    // Gives key 9 a port on talk level 0, so the two dim rows for level 1 differ only in what lies
    // below: key 5 over a party line is refused, key 9 over a port is accepted.
    live.OnKeyModelDataReceived(3, 0, 9, &point);

    struct Case {
        const char* name;
        KeyAssignmentModel assignment;
        uint8_t key;
        // True stands for a confirmation already given.
        bool force;
        KeyAssignmentResult result;
        // Warnings are reported even when the assignment is forced: port 6 gives 1 both with
        // NeedsConfirmation and with Success.
        uint32_t warnings;
    };
    const auto SPCL = FunctionType::SPCL;
    // Several rows are pairs around a limit. Special function 8 is refused on key 0 and accepted
    // on key 1; function 6 is refused on level 0 whatever the key holds there, and on level 1 the
    // level below decides.
    const Case cases[] = {
        {"empty level", Assign(Talk, 0, FunctionType::NotSet, 0), 5, false, KeyAssignmentResult::Success, 0},
        {"party line", Assign(Talk, 0, FunctionType::PartyLine, 3), 5, false, KeyAssignmentResult::Success, 0},
        {"party line beyond count", Assign(Talk, 0, FunctionType::PartyLine, 4), 5, false,
         KeyAssignmentResult::UnableToAssignUnknownFunction, 0},
        {"not key-assignable", Assign(Talk, 0, FunctionType::MatrixName, 0), 5, false,
         KeyAssignmentResult::FunctionNotSupported, 0},
        {"input alpha without the option", Assign(Talk, 0, FunctionType::InputAlpha, 0), 5, false,
         KeyAssignmentResult::FunctionNotSupported, 0},
        {"level beyond talk levels", Assign(Talk, 2, FunctionType::PartyLine, 0), 5, false,
         KeyAssignmentResult::LevelBeyondConfiguredLevels, 0},
        {"other matrix without trunk", Assign(Talk, 0, FunctionType::Port, 0, 1), 5, false,
         KeyAssignmentResult::AlphaNotFound, 0},
        {"listen special on talk", Assign(Talk, 0, SPCL, 2), 5, false,
         KeyAssignmentResult::FunctionCannotBeMappedToDirection, 0},
        {"unknown special", Assign(Talk, 0, SPCL, 12), 5, false, KeyAssignmentResult::UnableToAssignUnknownFunction,
         0},
        {"call without capability", Assign(Talk, 0, SPCL, 10), 5, false, KeyAssignmentResult::FunctionNotSupported,
         0},
        {"all call on level 1", Assign(Talk, 1, SPCL, 1), 5, false,
         KeyAssignmentResult::SpecialFunctionCanOnlyBeAssignedToLevel0, 0},
        {"panel party line on key 0", Assign(Talk, 0, SPCL, 8), 0, false,
         KeyAssignmentResult::SpecialFunctionCannotBeAssignedToKey0, 0},
        {"panel party line on key 1", Assign(Talk, 0, SPCL, 8), 1, false, KeyAssignmentResult::Success, 0},
        {"dim on level 0", Assign(Talk, 0, SPCL, 6), 9, false,
         KeyAssignmentResult::SpecialFunctionCanOnlyBeAssignedToLevel1, 0},
        {"dim over a party line", Assign(Talk, 1, SPCL, 6), 5, false,
         KeyAssignmentResult::SpecialFunctionDIMNeedsPPOrSLOnLevel0, 0},
        {"dim over a port", Assign(Talk, 1, SPCL, 6), 9, false, KeyAssignmentResult::Success, 0},
        {"trunk port needs confirmation", Assign(Talk, 0, FunctionType::Port, 6), 5, false,
         KeyAssignmentResult::NeedsConfirmation, 1},
        {"trunk port forced", Assign(Talk, 0, FunctionType::Port, 6), 5, true, KeyAssignmentResult::Success, 1},
        {"panel port needs confirmation", Assign(Listen, 0, FunctionType::Port, 7), 5, false,
         KeyAssignmentResult::NeedsConfirmation, 2},
    };
    // The rows share one client, so the dim rows rely on key 5 still showing its live party line
    // after the earlier rows were validated.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, warnings] =
            client.ValidateAndGenerateWarningsForKeyAssignment(c.assignment, 3, 0, c.key, c.force);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(static_cast<uint32_t>(warnings), c.warnings);
    }
}

TEST_F(Keys, DigitalBeltpackCarriesOnlyItsFunctionTypes)
{
    KeypanelModel panel;
    // The panel type received for port 3 brings in a narrower set of function types for its keys.
    panel.configuredType = Kelto::KeypanelDefinitions::KP_DBP_KP_268;
    live.OnKeypanelModelDataReceived(3, 0, &panel);
    Kelto::Model::IntercomConfigurationModel relays;
    // With 16 relays, relay 0 exists, so the refusal below comes from the panel type and not from
    // an unknown index.
    relays.relayCount = 16;
    live.OnConfigurationReceived(&relays);
    EXPECT_EQ(client.ValidateAndGenerateWarningsForKeyAssignment(Assign(Talk, 0, FunctionType::Relay, 0), 3, 0, 5,
                                                                 false)
                  .first,
              KeyAssignmentResult::FunctionNotSupportedOnDigitalBeltPack);
    // The counterpart on the same key and level: a party line is among the types this panel
    // carries.
    EXPECT_EQ(client.ValidateAndGenerateWarningsForKeyAssignment(Assign(Talk, 0, FunctionType::PartyLine, 0), 3, 0,
                                                                 5, false)
                  .first,
              KeyAssignmentResult::Success);
}

TEST_F(Keys, KeyChangeRequestAndItsTargetedUndo)
{
    // An edit on another port that the undo must not touch.
    client.ApplyKeyChange(1, 0, 0, Key({}, "OTHER"), false);

    BrimbleMessages::Data::Key key(5);
    // The first argument is the level, the last the function index. Resource type 3 is read back
    // below as a special list.
    key.SetTxKeyAssignments({BrimbleMessages::Data::KeyAssignment(0, 0, BrimbleAPI::ResourceType(3), 1)});
    key.SetLabel("NEW");
    BrimbleMessages::KeyChangeRequest request({BrimbleMessages::Data::KeyChange(3, 0, key)});

    // Must be taken before the update, while the key still shows its old values. It covers only
    // what the request names.
    const auto undo = client.CreateTargetedConfigCopy(&request);
    const auto response = client.Update(&request);
    ASSERT_EQ(response->GetKeyChanges().size(), 1u);
    EXPECT_EQ(response->GetKeyChanges()[0].GetKey().GetLabel().GetValue(), "NEW");
    EXPECT_EQ(client.GetPage(3, 0)->GetKey(5).GetKeyAssignments()[0].GetFunctionType(), FunctionType::SpecialList);

    // Takes back the label and the assignment of key 5 but leaves the edit on port 1, which a copy
    // of the whole configuration taken before that edit would have lost.
    EXPECT_TRUE(client.Update(*undo));
    EXPECT_EQ(client.GetPage(3, 0)->GetKey(5).label.GetValue(), "LIVE");
    EXPECT_EQ(client.GetPage(1, 0)->GetKey(0).label.GetValue(), "OTHER");
}

// The answer names what the change gave a new value: the one talk level,
// not the listen level, the label or the options it left alone; a value
// already held is no change at all.
TEST_F(Keys, KeyChangeAnswerCarriesOnlyWhatChanged)
{
    BrimbleMessages::Data::Key key(5);
    // Level 0 replaces the live party line, and level 1 fills a level that held nothing, so both
    // count as changed.
    key.SetTxKeyAssignments({BrimbleMessages::Data::KeyAssignment(0, 0, BrimbleAPI::ResourceType(3), 1),
                             BrimbleMessages::Data::KeyAssignment(1, 0, BrimbleAPI::ResourceType(1), 1)});
    // The label the live key already has: it is named in the request but is no change.
    key.SetLabel("LIVE");
    BrimbleMessages::KeyChangeRequest request({BrimbleMessages::Data::KeyChange(3, 0, key)});
    const auto response = client.Update(&request);
    ASSERT_EQ(response->GetKeyChanges().size(), 1u);
    const auto& answered = response->GetKeyChanges()[0].GetKey();
    // The key index is present beside the changed values, since it tells which key they belong to.
    EXPECT_EQ(answered.GetKeyIndex(), 5);
    ASSERT_EQ(answered.GetTxKeyAssignments().size(), 2u) << "level 0 changed, level 1 is new";
    EXPECT_EQ(answered.GetTxKeyAssignments()[0].GetResourceType(), BrimbleAPI::ResourceType(3));
    EXPECT_TRUE(answered.GetRxKeyAssignments().empty());
    EXPECT_FALSE(answered.GetLabel().IsSet()) << "the label already read LIVE";
    // The request did not name this option, so the answer leaves it unset instead of reporting a
    // value.
    EXPECT_FALSE(answered.GetTxLatchDisabled().IsSet());

    // The same key once more. The comparison is with what the client shows, pending edits
    // included: the live key still has its old talk level, yet the answer is empty.
    BrimbleMessages::KeyChangeRequest again({BrimbleMessages::Data::KeyChange(3, 0, key)});
    EXPECT_TRUE(client.Update(&again)->GetKeyChanges().empty());
}
