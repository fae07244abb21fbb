/*
 * Checks how port, keypanel and key records become API messages, and how API key assignments
 * become records again. Most results are compared as complete JSON text, so an extra field fails a
 * test just as a missing one does. The mask tests work differently: SetFields turns a mask into a
 * list of names, which is compared with the exact list expected.
 */
#include "Utility/KeyUtility.h"
#include "Utility/PortUtility.h"

#include "core/Property.h"

#include <gtest/gtest.h>

using namespace OrvelBridge;
using BrimbleAPI::PanelUsage;
using IntercomDefinitions::Gain;
using IntercomDefinitions::KeypanelLayerDirection;
using Kelto::KeypanelInfoFlags;
using Kelto::Model::KeypanelModel;
using Kelto::Model::PortModel;
namespace KP = Kelto::KeypanelDefinitions;

namespace {

// Works for any message type that has AppendJson, which lets ports, keypanels and keys share one
// helper.
template <typename R>
std::string Json(const R& record)
{
    std::string text;
    record.AppendJson(text);
    return text;
}

// The keypanel list exists but is empty, and an empty list leaves no key in the JSON.
TEST(PortUtility, EmptyRecordGivesIndexAndEmptyKeypanelList)
{
    const auto port = PortUtility::GenerateBrimblePort(PortModel(17));
    EXPECT_TRUE(port->GetKeyPanelInfo().empty());
    EXPECT_EQ(Json(*port), R"({"portIndex":17})");
}

// Gains are written as a bare list without their indexes: the map {7: 20, 2: 10} becomes [10,20],
// ordered by index 2, then 7. For on/off settings a set field gives isEnabled true and its value
// goes into isSet, so toneEnabled false becomes isEnabled true with isSet false.
TEST(PortUtility, SetFieldsAreWrittenAndGainsListedByAscendingIndex)
{
    PortModel record(3);
    record.gpInputs = std::vector<bool>{true, false};
    record.crosspointGains = std::map<uint16_t, uint8_t>{{7, 20}, {2, 10}};
    // Set, but to an empty map. No partyLineGains key may appear in the expected text.
    record.partyLineGains = std::map<uint16_t, uint8_t>{};
    record.defaultView = IntercomDefinitions::PortDefaultViewMode::ByPanelType;
    record.toneEnabled = false;
    record.keyLabels = true;
    record.priorityCallMinimumVolumeEnabled = true;
    record.priorityCallMinimumVolume = 200;
    record.isConnected = true;
    record.version = "1.2";
    // Never written.
    record.inputGain = Gain::Zero;
    record.outputGain = Gain::Zero;
    record.portAllocation.channel = 4;
    record.isTrunk = true;
    // Keypanel 1 is created before keypanel 0, yet the output lists 0 first. It has only a setup
    // page, so none of the configured fields appear for it.
    record.keypanels[1].setupPageIndex = 2;
    record.keypanels[0].configuredType = KP::KP_PANEL8_012;
    EXPECT_EQ(Json(*PortUtility::GenerateBrimblePort(record)),
              R"({"crossPointGains":[10,20],"defaultViewMode":1,"firmwareVersion":"1.2",)"
              R"("gpioInputStatuses":[true,false],"keyLabels":{"isEnabled":true,"isSet":true},)"
              R"("keyPanelInfo":[{"configuredHide":false,"configuredKeypanelType":12,)"
              R"("configuredKeypanelTypeText":"8-Key Panel 12","configuredRightAlignment":true,)"
              R"("configuredSoftware":false,"configuredUsage":1,"keypanelIndex":0},)"
              R"({"keypanelIndex":1,"setupPageIndex":2}],"online":true,"portIndex":3,)"
              R"("priorityCallVolume":{"isEnabled":true,"isSet":true},"priorityCallVolumeGain":200,)"
              R"("toneEnabled":{"isEnabled":true,"isSet":false}})");
}

// The configured and the detected type are described side by side, each with its own prefix, and
// neither replaces the other. In 0x0056 the bits 0x02 and 0x04 together give usage 3 and bit 0x10
// gives hide. In 0x0061 bit 0x01 gives usage 1 and bit 0x20 the right alignment.
TEST(PortUtility, KeypanelInfoNamesTypesAndTheirFlags)
{
    KeypanelModel record;
    record.configuredType = KP::KP_PANEL8_012; // flags 0x0061: main, right aligned
    record.detectedType = KP::KP_EXPX_UP16_009; // flags 0x0056: expansion extension, hidden
    EXPECT_EQ(Json(PortUtility::GenerateBrimbleKeypanelInfo(2, record)),
              R"({"configuredHide":false,"configuredKeypanelType":12,"configuredKeypanelTypeText":"8-Key Panel 12",)"
              R"("configuredRightAlignment":true,"configuredSoftware":false,"configuredUsage":1,)"
              R"("detectedKeypanelType":9,"detectedKeypanelTypeText":"16-Key Upper Extension 9",)"
              R"("keypanelIndex":2,"reportedHide":true,"reportedRightAlignment":false,"reportedSoftware":false,)"
              R"("reportedUsage":3})");
    EXPECT_EQ(Json(PortUtility::GenerateBrimbleKeypanelInfo(0, KeypanelModel())), R"({"keypanelIndex":0})");
}

// Bit 0x01 means main and wins over the other usage bits, so 0x0003 and 0x0007 are still main. Bit
// 0x02 means expansion, and 0x04 turns that into an expansion extension but means nothing alone,
// so 0x0004 gives no usage. Bits 0x08, 0x10 and 0x20 are software, hide and right alignment,
// independent of usage. The row 0x03FF checks that higher bits do no harm.
TEST(PortUtility, UsageAndFlagsFromTheDefinitionFlagWord)
{
    struct Row {
        uint16_t flags;
        PanelUsage usage;
        bool hide, software, right;
    };
    const Row rows[] = {
        {0x0000, PanelUsage::None, false, false, false},
        {0x0001, PanelUsage::Main, false, false, false},
        {0x0003, PanelUsage::Main, false, false, false},
        {0x0007, PanelUsage::Main, false, false, false},
        {0x0002, PanelUsage::Expansion, false, false, false},
        {0x0006, PanelUsage::ExpansionExtension, false, false, false},
        {0x0004, PanelUsage::None, false, false, false},
        {0x0010, PanelUsage::None, true, false, false},
        {0x0008, PanelUsage::None, false, true, false},
        {0x0020, PanelUsage::None, false, false, true},
        {0x03FF, PanelUsage::Main, true, true, true},
    };
    for (const Row& row : rows) {
        // The flag word is printed on failure, since all rows run in one test and would otherwise
        // look alike.
        const auto properties =
            PortUtility::GetBrimbleKeypanelInfoPropertiesFromFlags(static_cast<KeypanelInfoFlags>(row.flags));
        EXPECT_EQ(properties.usage, row.usage) << row.flags;
        EXPECT_EQ(properties.hide, row.hide) << row.flags;
        EXPECT_EQ(properties.software, row.software) << row.flags;
        EXPECT_EQ(properties.rightAlignment, row.right) << row.flags;
    }
}

TEST(PortUtility, KeypanelTakesTheDetectedTypeWhenNoneIsConfigured)
{
    // Without a record there is no keypanel at all, which differs from a record with nothing set:
    // that one still gives the address.
    EXPECT_EQ(PortUtility::GenerateBrimbleKeypanel(1, 0, nullptr, {}), nullptr);

    KeypanelModel none;
    none.configuredType = KP::KP_NONE; // detected unset: type 0's definition
    EXPECT_EQ(Json(*PortUtility::GenerateBrimbleKeypanel(5, 1, &none, {})),
              R"({"alphaLength":0,"displayedStartingKeyIndex":0,"keyCount":16,"keyPanelIndex":1,"portIndex":5})");

    // KP_UNKNOWN is treated like KP_NONE: both count as not configured, and the detected type
    // supplies the key count and start index.
    KeypanelModel detected;
    detected.configuredType = KP::KP_UNKNOWN;
    detected.detectedType = KP::KP_PANEL8_012;
    // Each pair is talk first, then listen. Key 9 is entered before key 3, but the output lists
    // the keys in ascending order.
    const PortUtility::KeyActivityMap activity{{9, {true, false}}, {3, {false, true}}};
    EXPECT_EQ(Json(*PortUtility::GenerateBrimbleKeypanel(5, 1, &detected, activity)),
              R"({"alphaLength":1,"displayedStartingKeyIndex":8,"keyActivity":[)"
              R"({"isListenActive":true,"isTalkActive":false,"keyIndex":3},)"
              R"({"isListenActive":false,"isTalkActive":true,"keyIndex":9}],)"
              R"("keyCount":8,"keyPanelIndex":1,"portIndex":5})");

    // Both types are set and they disagree, so the 16 keys in the result can only come from the
    // configured one. The start index is 0 here and 8 for the 8-key type on the same keypanel 1,
    // so it depends on the type too.
    KeypanelModel configured;
    configured.configuredType = KP::KP_PANEL16_006;
    configured.detectedType = KP::KP_PANEL8_012;
    EXPECT_EQ(Json(*PortUtility::GenerateBrimbleKeypanel(5, 1, &configured, {})),
              R"({"alphaLength":1,"displayedStartingKeyIndex":0,"keyCount":16,"keyPanelIndex":1,"portIndex":5})");

    // Neither type set: only the address.
    const KeypanelModel unset;
    EXPECT_EQ(Json(*PortUtility::GenerateBrimbleKeypanel(5, 1, &unset, {})), R"({"keyPanelIndex":1,"portIndex":5})");
}

// The activity map need not hold pairs of bool. A record with talk and listen properties, as in
// this local struct, is accepted as well.
TEST(PortUtility, KeypanelAcceptsTheModelsActivityRecords)
{
    struct Activity {
        Property<bool> talk{false};
        Property<bool> listen{false};
    };
    std::map<uint8_t, Activity> activity;
    activity[4].listen = true;
    KeypanelModel record;
    const auto keypanel = PortUtility::GenerateBrimbleKeypanel(0, 0, &record, activity);
    // Fatal, as the checks below read element 0.
    ASSERT_EQ(keypanel->GetKeyActivity().size(), 1u);
    EXPECT_EQ(keypanel->GetKeyActivity()[0].GetKeyIndex(), 4);
    EXPECT_FALSE(keypanel->GetKeyActivity()[0].IsTalkActive().GetValue());
    EXPECT_TRUE(keypanel->GetKeyActivity()[0].IsListenActive().GetValue());
}

// Fields set in a mask, by name; every other field must stay unset.
std::vector<std::string> SetFields(const PortModel& mask)
{
    // Names are added in the order of the checks below, so the expected lists in the mask test
    // must follow that same order.
    std::vector<std::string> names;
    auto check = [&](const char* name, bool set) {
        if (set)
            names.push_back(name);
    };
    check("index", mask.GetFunctionIndexProperty().IsSet());
    // These are plain containers with no set flag, so any entry at all counts as set.
    check("keypanels", !mask.keypanels.empty() || !mask.pages.empty() || !mask.remoteGains.empty());
    check("gpInputs", mask.gpInputs.IsSet());
    check("gpOutputs", mask.gpOutputs.IsSet());
    check("crosspointGains", mask.crosspointGains.IsSet());
    check("partyLineGains", mask.partyLineGains.IsSet());
    check("defaultView", mask.defaultView.IsSet());
    check("setupPageRestrict", mask.setupPageRestrict.IsSet());
    check("toneEnabled", mask.toneEnabled.IsSet());
    check("keypanelPrivacy", mask.keypanelPrivacy.IsSet());
    check("portIsBRASK", mask.portIsBRASK.IsSet());
    check("braskDialOutRestrict", mask.braskDialOutRestrict.IsSet());
    check("keyLabels", mask.keyLabels.IsSet());
    check("doNotInterrupt", mask.doNotInterrupt.IsSet());
    check("priorityCallVolume", mask.priorityCallMinimumVolumeEnabled.IsSet());
    check("priorityCallVolumeGain", mask.priorityCallMinimumVolume.IsSet());
    check("keypanelMirroring", mask.keypanelMirroring.IsSet());
    check("remoteAssignmentGains", mask.remoteAssignmentGains.IsSet());
    check("testTone", mask.testTone.IsSet());
    check("inputGain", mask.inputGain.IsSet());
    check("outputGain", mask.outputGain.IsSet());
    check("connectionType", mask.portAllocation.connectionType.IsSet());
    check("channel", mask.portAllocation.channel.IsSet());
    check("warning", mask.portAllocation.warning.IsSet());
    check("cloudConnectionType", mask.portAllocation.cloudConnectionType.IsSet());
    check("reserved", mask.portAllocation.reserved.IsSet());
    check("isTrunk", mask.isTrunk.IsSet());
    check("isConnected", mask.isConnected.IsSet());
    check("version", mask.version.IsSet());
    // Fields that no mask should touch are lumped together. If one gets set, the extra name
    // "other" breaks the comparison. A new field in PortModel has to be added here or to a check
    // above, or a mask could set it unnoticed.
    check("other", mask.isTAV4186.IsSet() || mask.ifbPriority.IsSet() || mask.trunkIFBPriority.IsSet()
                       || mask.trunkPriority.IsSet() || mask.ifbListenDestination.IsSet()
                       || mask.twoWireSetting1.IsSet() || mask.twoWireSetting2.IsSet() || mask.pollDelay.IsSet()
                       || mask.extendedKeypanelLow.IsSet() || mask.extendedKeypanelHigh.IsSet()
                       || mask.voxEnable.IsSet() || mask.voxThreshold.IsSet() || mask.voxHoldTime.IsSet()
                       || mask.pelkChannelConfig.IsAnyParameterSet() || mask.quenzaChannelConfig.IsAnyParameterSet());
    return names;
}

TEST(PortUtility, MasksMarkExactlyTheirFields)
{
    // Listed in the order in which SetFields checks the fields, not alphabetically. The comparison
    // is between vectors, so a swapped pair fails.
    const std::vector<std::string> request{"crosspointGains",   "partyLineGains",       "defaultView",
                                           "setupPageRestrict", "toneEnabled",          "keypanelPrivacy",
                                           "portIsBRASK",       "braskDialOutRestrict", "keyLabels",
                                           "doNotInterrupt",    "priorityCallVolume",   "priorityCallVolumeGain",
                                           "keypanelMirroring", "remoteAssignmentGains", "testTone"};
    // The full mask is the request mask plus the two gains, which SetFields checks right after
    // testTone. Appending them therefore keeps the order.
    std::vector<std::string> all = request;
    all.push_back("inputGain");
    all.push_back("outputGain");
    EXPECT_EQ(SetFields(PortUtility::GeneratePortRequestParameterMask()), request);
    EXPECT_EQ(SetFields(PortUtility::GenerateAllPortParametersMask()), all);
    // The output gain mask marks the input gain as well.
    EXPECT_EQ(SetFields(PortUtility::GeneratePortOutputGainMask()), (std::vector<std::string>{"inputGain", "outputGain"}));
    // The two allocation masks do not overlap: the cloud fields belong only to the second one.
    EXPECT_EQ(SetFields(PortUtility::GenerateHalvoPortAllocationTableMask()),
              (std::vector<std::string>{"connectionType", "channel", "warning", "isTrunk"}));
    EXPECT_EQ(SetFields(PortUtility::GenerateCloudPortAllocationTableMask()),
              (std::vector<std::string>{"cloudConnectionType", "reserved"}));

    // Values stay at their defaults: a mask selects, it carries nothing.
    const PortModel mask = PortUtility::GenerateAllPortParametersMask();
    EXPECT_EQ(mask.outputGain.GetValue(), Gain::NotAvailable);
    EXPECT_TRUE(mask.crosspointGains.GetReference().empty());
    EXPECT_EQ(PortUtility::GenerateCloudPortAllocationTableMask().portAllocation.cloudConnectionType.GetValue(),
              IntercomDefinitions::CloudConnectionType::PELK);
}

// Only the direction Talk goes to the tx list. Everything else goes to rx, even the undefined
// direction 7. Within rx the order of the record is kept, so level 2 stands before level 1.
TEST(KeyUtility, KeySplitsAssignmentsByDirectionAndWritesSetFlags)
{
    Kelto::Model::KeyModel record;
    Kelto::Model::KeyAssignmentModel talk(KeypanelLayerDirection::Talk, 0);
    talk.SetMatrixIndex(1);
    talk.SetFunctionType(IntercomDefinitions::FunctionType::PartyLine);
    talk.SetFunctionIndex(300);
    Kelto::Model::KeyAssignmentModel listen(KeypanelLayerDirection::Listen, 2);
    listen.SetFunctionType(IntercomDefinitions::FunctionType::Port);
    listen.SetFunctionIndex(5);
    // Only direction and level are given here, so the expected text also shows the defaults of an
    // assignment: matrix 0, index 0 and type 255.
    Kelto::Model::KeyAssignmentModel otherDirection(static_cast<KeypanelLayerDirection>(7), 1);
    record.GetKeyAssignments() = {listen, talk, otherDirection};
    record.talkRestrict = true;
    // Set to false, so it must appear as false in the output and not be left out.
    record.listenLatchDisabled = false;
    record.label = "KEY";
    EXPECT_EQ(Json(KeyUtility::GenerateBrimbleKey(6, record)),
              R"({"keyIndex":6,"label":"KEY","rxAssignments":[)"
              R"({"levelIndex":2,"matrixIndex":0,"resourceIndex":5,"resourceType":0},)"
              R"({"levelIndex":1,"matrixIndex":0,"resourceIndex":0,"resourceType":255}],)"
              R"("rxLatchDisabled":false,"txAssignments":[)"
              R"({"levelIndex":0,"matrixIndex":1,"resourceIndex":300,"resourceType":1}],"txKeyRestricted":true})");
    // A key without assignments has neither an rx nor a tx list in its JSON.
    EXPECT_EQ(Json(KeyUtility::GenerateBrimbleKey(0, Kelto::Model::KeyModel())), R"({"keyIndex":0})");
}

// API integers are cut to 8 bits for level, matrix and type and to 16 bits for the index. The way
// back does not undo this: -1 becomes 255 or 65535 and stays so, whereas the function resources
// above turn such none values into -1 again.
TEST(KeyUtility, AssignmentRoundTripAndNarrowing)
{
    struct Row {
        BrimbleMessages::Data::KeyAssignment assignment;
        uint8_t level, matrix, type;
        uint16_t index;
    };
    // The assignment takes level, matrix, type and index in that order, and the model's values
    // follow in the same order. In the last row 258 becomes 2, 512 becomes 0, type 260 becomes 4
    // and 65545 becomes 9.
    const Row rows[] = {
        {{0, 0, BrimbleAPI::ResourceType::PartyLine, 12}, 0, 0, 1, 12},
        {{3, 1, BrimbleAPI::ResourceType::IFBSL, 65535}, 3, 1, 14, 65535},
        {{-1, -1, BrimbleAPI::ResourceType::Invalid, -1}, 255, 255, 255, 65535},
        {{256 + 2, 512, static_cast<BrimbleAPI::ResourceType>(256 + 4), 65536 + 9}, 2, 0, 4, 9},
    };
    for (const Row& row : rows) {
        const auto record = KeyUtility::GenerateKeyAssignmentModel(KeypanelLayerDirection::Listen, row.assignment);
        // The API assignment has no direction of its own here; it comes from the argument.
        EXPECT_EQ(record.GetDirection(), KeypanelLayerDirection::Listen);
        EXPECT_EQ(record.GetLevelIndex(), row.level);
        EXPECT_EQ(record.GetMatrixIndex(), row.matrix);
        EXPECT_EQ(static_cast<int>(record.GetFunctionType()), row.type);
        EXPECT_EQ(record.GetFunctionIndex(), row.index);
        const auto back = KeyUtility::GenerateBrimbleKeyAssignment(record);
        EXPECT_EQ(back.GetLevelIndex(), row.level);
        EXPECT_EQ(back.GetMatrixIndex(), row.matrix);
        EXPECT_EQ(static_cast<int>(back.GetResourceType()), row.type);
        EXPECT_EQ(back.GetResourceIndex(), row.index);
    }
}

} // namespace
