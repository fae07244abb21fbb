// Table-driven checks over every value record: the default output, the round
// trip of a fully populated record, and reading documents of the wrong shape.

#include "MessageTestSupport.h"
#include "messages/data/AssignmentGroup.h"
#include "messages/data/ChangeStatistics.h"
#include "messages/data/DetectedDevice.h"
#include "messages/data/IFB.h"
#include "messages/data/IFBSpecialMember.h"
#include "messages/data/IntercomColors.h"
#include "messages/data/IntercomConfiguration.h"
#include "messages/data/IntercomConfigurationPreview.h"
#include "messages/data/KeyChange.h"
#include "messages/data/KeyPanel.h"
#include "messages/data/Matrix.h"
#include "messages/data/PartyLine.h"
#include "messages/data/Port.h"
#include "messages/data/ResourceChange.h"
#include "messages/data/SetupPage.h"
#include "messages/data/SpecialMember.h"
#include "messages/FieldIO.h"
#include "messages/FrameMappingMessages.h"
#include "messages/MessageText.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using MessageTest::Compact;
using MessageTest::ParseValid;

using namespace BrimbleMessages::Data;
using BrimbleAPI::ResourceType;

template <typename R>
Json::Value Written(const R& record)
{
    Json::Value out;
    record.Serialize(out);
    return out;
}

struct RecordCase {
    std::string name;
    std::function<Json::Value()> writeDefault;
    std::string expectedDefault;
    std::function<Json::Value()> writePopulated;
    std::function<Json::Value(const Json::Value&)> reread; // read a document, write it again
    std::string expectedFromEmpty;                          // reading {} and writing it
    std::function<Json::Value()> readNullPointer;
    // The compact text written straight from the field list: of the default, of
    // the populated record, and of a record read from a document.
    std::function<std::string()> textDefault;
    std::function<std::string()> textPopulated;
    std::function<std::string(const Json::Value&)> rereadText;
};

// Failures and test listings name the record instead of dumping its bytes.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

template <typename R>
std::string StreamedText(const R& record)
{
    std::string out;
    BrimbleMessages::FieldIO::TextFields::AppendValue(record, out);
    return out;
}

template <typename R, typename D, typename P>
RecordCase Case(const char* name, D makeDefault, const char* expectedDefault, P makePopulated,
                const char* expectedFromEmpty = nullptr)
{
    return RecordCase{name,
                      [makeDefault] { return Written<R>(makeDefault()); },
                      expectedDefault,
                      [makePopulated] { return Written<R>(makePopulated()); },
                      [](const Json::Value& document) { return Written(R(&document)); },
                      expectedFromEmpty != nullptr ? expectedFromEmpty : expectedDefault,
                      [] { return Written(R(static_cast<const Json::Value*>(nullptr))); },
                      [makeDefault] { return StreamedText<R>(makeDefault()); },
                      [makePopulated] { return StreamedText<R>(makePopulated()); },
                      [](const Json::Value& document) { return StreamedText(R(&document)); }};
}

// ---- populated records ----

FrameLicensing Licensing()
{
    FrameLicensing licensing;
    licensing.SetPortCount(32);
    licensing.SetPelk64PortCount(8);
    licensing.SetIntelligentRedundancy(true);
    licensing.SetFrameSwap(false);
    return licensing;
}

PortAllocationTablePort AllocationEntry()
{
    PortAllocationTablePort entry(12);
    entry.SetConnection(BrimbleAPI::ConnectionType::MADI);
    entry.SetAllocationIndex(3);
    entry.SetCloudConnection(BrimbleAPI::CloudConnectionType::WebRTC);
    entry.SetReserve(false);
    entry.SetWarning(BrimbleAPI::PortAllocationEntryWarning::DuplicateChannel);
    return entry;
}

void FillBase(BaseFrame& frame)
{
    frame.SetFrameIP("10.1.0.2");
    frame.SetFrameMAC("00:11:22:33:44:55");
}

Frame CoreFrame()
{
    Frame frame(2);
    FillBase(frame);
    frame.SetType(static_cast<BrimbleAPI::FrameType>(4));
    frame.SetPortCount(64);
    frame.SetIsCloud(true);
    frame.SetAvailableConnectionTypes({BrimbleAPI::ConnectionType::AES, BrimbleAPI::ConnectionType::Analog});
    frame.SetAvailableCloudConnectionTypes({BrimbleAPI::CloudConnectionType::NDI});
    frame.SetPortAllocationTable({AllocationEntry(), PortAllocationTablePort(13)});
    frame.SetFrameLicensing(Licensing());
    return frame;
}

RedundantFrameMappingTableWarning MappingWarning()
{
    RedundantFrameMappingTableWarning warning;
    warning.SetWarningCode(BrimbleAPI::RedundantFrameMappingTableWarningCode::FrameHasInsufficientLicenses);
    warning.SetFrameIndex(1);
    return warning;
}

RedundancyFrame GuardFrame()
{
    RedundancyFrame frame(1);
    FillBase(frame);
    frame.SetGuardBitmap(5);
    frame.SetFrameLicensing(Licensing());
    frame.SetFrameMappingWarnings({MappingWarning(), RedundantFrameMappingTableWarning()});
    return frame;
}

FrameMapping Mapping()
{
    FrameMapping mapping;
    mapping.SetFrames({CoreFrame(), Frame(3)});
    mapping.SetRedundancyFrames({GuardFrame()});
    mapping.SetRedundancy(BrimbleAPI::IntercomRedundancyMode::Intelligent);
    mapping.SetRedundancyFailover(BrimbleAPI::IntercomRedundancyFailoverMode::Automatic);
    mapping.SetFrameIndex(9);
    mapping.SetIsBehindNat(true);
    return mapping;
}

IntercomResourceCounts Counts()
{
    IntercomResourceCounts counts;
    counts.SetPartyLineCount(1);
    counts.SetIFBCount(2);
    counts.SetIFBSpecialListCount(3);
    counts.SetSpecialListCount(4);
    counts.SetGPIOutputCount(5);
    counts.SetISOCount(6);
    counts.SetAssignmentGroupCount(7);
    counts.SetUPLResourceCount(8);
    counts.SetUPLStatementCount(9);
    counts.SetAutoDialCount(10);
    counts.SetGPIInputCount(11);
    counts.SetInterpanelDimCount(12);
    counts.SetTAV4186Count(0);
    return counts;
}

IntercomFlags Flags()
{
    IntercomFlags flags;
    flags.SetIntercomType(static_cast<BrimbleAPI::IntercomDeviceType>(5));
    flags.SetRedundantAudio(true);
    flags.SetRingWiring(true);
    flags.SetTestAudio(true);
    return flags;
}

IntercomOptions Options()
{
    IntercomOptions options;
    options.SetKeysPerPort(32);
    options.SetSetupPagesPerPort(4);
    options.SetTalkLevels(2);
    options.SetMaximumIfbPriority(3);
    options.SetPanelsWithKeyLabels(10);
    options.SetKeyLabelsPerPanel(24);
    options.SetPanelsWithGains(6);
    options.SetUseInputAlphas(true);
    options.SetAutoListenFunctionsPickUpAllTalkLevels(false);
    options.SetAlwaysStackCallersInCallWaitingWindow(true);
    options.SetEnableUnicodeAlphas(true);
    options.SetForceAutonomousModeWhenNoAudioLinksUp(false);
    options.SetGenerateTalliesForInUseTrunkAssignments(true);
    options.SetGenerateTalliesForOffHookBRASKAssignments(true);
    options.SetGenerateIndefinitePartyLineTallies(EnabledBoolState(true, false));
    options.SetGenerateSnoopTallies(true);
    options.SetRemoteVolumesPerPort(-3);
    return options;
}

IntercomStatistics Statistics()
{
    IntercomStatistics statistics;
    statistics.SetRamUsage(1);
    statistics.SetRamAvailable(2);
    statistics.SetFlashUsage(3);
    statistics.SetFlashAvailable(4);
    statistics.SetCurrentPoolSize(5);
    statistics.SetNewPoolSize(6);
    statistics.SetCurrentAllocated(-7);
    return statistics;
}

IntercomConfigurationPreview Preview()
{
    IntercomConfigurationPreview preview;
    preview.SetIntercomName("Main");
    preview.SetIntercomDescription("Studio \"A\"");
    preview.SetIntercomDeviceType(static_cast<BrimbleAPI::IntercomDeviceType>(3));
    preview.SetPartnerIp("10.0.0.3");
    preview.SetIpAddress("10.0.0.2");
    preview.SetIsUnicodeSupported(true);
    preview.SetUsesSecondaryDescriptions(true);
    preview.SetUses32CharacterUnicodeDescriptions(true);
    preview.SetIsAutotableSupported(true);
    preview.SetIsLeaveListenActiveSupported(true);
    preview.SetIsPPLKeyAssignmentSupported(true);
    preview.SetIsCallKeyAssignmentSupported(true);
    preview.SetIsStageAnnounceSupported(true);
    preview.SetIsPPLIKeyAssignmentSupported(true);
    preview.SetIsTrunkingActive(true);
    preview.SetIsInputAlphasEnabled(true);
    preview.SetFrameCount(2);
    preview.SetPortCount(128);
    preview.SetKeyCountPerPage(24);
    preview.SetTalkLayerCount(3);
    preview.SetIsIntercomNameChangeSupported(true);
    preview.SetResourceCounts(Counts());
    preview.SetCapabilityConflicts({"Unicode names", "TAV4186 panels"});
    return preview;
}

KeyAssignment Assignment(int level) { return KeyAssignment(level, 0, ResourceType::PointToPoint, 12); }

Key PopulatedKey()
{
    Key key(4);
    key.SetLabel("CAM 1");
    key.SetRxKeyAssignments({Assignment(0), KeyAssignment(1, 1, ResourceType::PartyLine, 3)});
    key.SetRxLatchDisabled(true);
    key.SetRxKeyRestricted(false);
    key.SetTxKeyAssignments({Assignment(0)});
    key.SetTxLatchDisabled(false);
    key.SetTxKeyRestricted(true);
    return key;
}

Alphas Names()
{
    Alphas alphas;
    alphas.SetAlpha4("CAM1");
    alphas.SetAlpha6("CAM 1");
    alphas.SetAlpha8("CAMERA 1");
    alphas.SetAlpha8U("KAMERA 1");
    alphas.GetAlpha(BrimbleAPI::AlphaSize::Alpha4).SetDuplicate(true);
    alphas.GetAlpha(BrimbleAPI::AlphaSize::Alpha8U).SetDuplicate(false);
    return alphas;
}

Resource PopulatedResource()
{
    Resource resource(7, 1, ResourceType::PartyLine);
    resource.SetAlphas(Names());
    Alphas trunked;
    trunked.SetAlpha6("");
    resource.SetTrunkedAlphas(trunked);
    resource.SetDescription("Director");
    resource.SetDescriptionEx("");
    resource.SetScrollLocal(EnabledBoolState(true, false));
    resource.SetScrollTrunk(EnabledBoolState(false, false));
    resource.SetScrollKeltoEdit(EnabledBoolState(true, true));
    resource.SetScrollTavMirel(EnabledBoolState(false, true));
    resource.SetLatch(EnabledBoolState(true, true));
    resource.SetTextColor("#FF0000");
    resource.SetBackgroundColor("#00FF00");
    resource.SetNullified(true);
    return resource;
}

KeyPanelInfo PanelInfo(int index)
{
    KeyPanelInfo info(index);
    info.SetSetupPageIndex(1);
    info.SetConfiguredKeypanelType(static_cast<BrimbleAPI::KeyPanelType>(120));
    info.SetDetectedKeypanelType(static_cast<BrimbleAPI::KeyPanelType>(121));
    info.SetConfiguredKeypanelTypeText("Panel 24");
    info.SetDetectedKeypanelTypeText("Panel 24e");
    info.SetReportedUsage(BrimbleAPI::PanelUsage::Main);
    info.SetReportedSoftware(true);
    info.SetReportedHide(false);
    info.SetReportedRightAlignment(true);
    info.SetConfiguredUsage(BrimbleAPI::PanelUsage::Expansion);
    info.SetConfiguredSoftware(false);
    info.SetConfiguredHide(true);
    info.SetConfiguredRightAlignment(false);
    return info;
}

Port PopulatedPort()
{
    Port port(7);
    port.SetGpioInputStatuses({true, false, true});
    port.SetGpioOutputStatuses({false});
    port.SetCrossPointGains({10, -3, 0});
    port.SetPartyLineGains({1});
    port.SetKeyPanelInfo({PanelInfo(0), KeyPanelInfo(1)});
    port.SetPageCount(4);
    port.SetKeyLabelsEnabled(EnabledBoolState(true, false));
    port.SetSetupPageRestrict(EnabledBoolState(true, true));
    port.SetToneEnabled(EnabledBoolState(false, false));
    port.SetKeyPanelPrivacy(EnabledBoolState(true, true));
    port.SetPortIsBrask(EnabledBoolState(true, false));
    port.SetBraskDialOutRestrict(EnabledBoolState(true, true));
    port.SetDoNotInterrupt(EnabledBoolState(false, true));
    port.SetKeyPanelMirroring(EnabledBoolState(true, false));
    port.SetRemoteAssignmentGains(EnabledBoolState(true, true));
    port.SetTestTone(EnabledBoolState(true, false));
    port.SetPriorityCallVolume(EnabledBoolState(true, true));
    port.SetOnlineStatus(false);
    port.SetPriorityCallVolumeGain(-12);
    port.SetDefaultViewMode(BrimbleAPI::PortDefaultViewMode::ByPanelType);
    port.SetFirmwareVersion("2.1.0");
    return port;
}

PartyLineMember LineMember(int index)
{
    PartyLineMember member(index);
    member.SetIsTalker(true);
    member.SetIsListener(false);
    member.SetIsMember(true);
    return member;
}

std::vector<RecordCase> AllRecords()
{
    const char* kDefaultResource =
        R"({"resourceIndex": -1, "matrixIndex": -1, "resourceType": 255, "alphas": null, "trunkedAlphas": null, "nullified": false})";
    return {
        Case<DetectedDevice>(
            "DetectedDevice", [] { return DetectedDevice(); },
            R"({"ipAddress": "", "deviceType": 0, "isActive": false, "maxSessions": -1, "availableSessions": -1,
                "ipPartner": "", "name": "", "description": "", "frameId": -1, "frameCount": -1, "supported": false})",
            [] {
                DetectedDevice device;
                device.SetIpAddress("10.0.0.2");
                device.SetDeviceType(static_cast<BrimbleAPI::IntercomDeviceType>(7));
                device.SetActive(true);
                device.SetMaxSessions(8);
                device.SetAvailableSessions(3);
                device.SetPartnerIpAddress("10.0.0.3");
                device.SetName("Main");
                device.SetDescription("Studio A");
                device.SetFrameId(2);
                device.SetFrameCount(4);
                device.SetSupported(true);
                return device;
            }),
        Case<IntercomResourceCounts>("IntercomResourceCounts", [] { return IntercomResourceCounts(); }, "null", Counts),
        Case<IntercomFlags>("IntercomFlags", [] { return IntercomFlags(); },
                            R"({"intercomType": 0, "redundantAudio": false, "ringWiring": false, "testAudio": false})",
                            Flags),
        Case<IntercomOptions>("IntercomOptions", [] { return IntercomOptions(); }, "null", Options),
        Case<IntercomStatistics>("IntercomStatistics", [] { return IntercomStatistics(); },
                                 R"({"ramUsage": 0, "ramAvailable": 0, "flashUsage": 0, "flashAvailable": 0,
                                     "currentPoolSize": 0, "newPoolSize": 0, "currentAllocated": 0})",
                                 Statistics),
        Case<IntercomConfiguration>(
            "IntercomConfiguration", [] { return IntercomConfiguration(); },
            R"({"frameMapping": null, "resourceCounts": null, "options": null,
                "statistics": {"ramUsage": 0, "ramAvailable": 0, "flashUsage": 0, "flashAvailable": 0,
                               "currentPoolSize": 0, "newPoolSize": 0, "currentAllocated": 0}})",
            [] {
                IntercomConfiguration configuration;
                configuration.SetFrameMapping(Mapping());
                configuration.SetResourceCounts(Counts());
                configuration.SetFlags(Flags());
                configuration.SetOptions(Options());
                configuration.SetStatistics(Statistics());
                return configuration;
            }),
        Case<IntercomConfigurationPreview>(
            "IntercomConfigurationPreview", [] { return IntercomConfigurationPreview(); },
            R"({"intercomName": "", "intercomDescription": "", "deviceType": 0, "partnerIp": "", "ipAddress": "",
                "isUnicodeSupported": false, "usesSecondaryDescriptions": false,
                "uses32CharacterUnicodeDescriptions": false, "isAutotableSupported": false,
                "isLeaveListenActiveSupported": false, "isPPLKeyAssignmentSupported": false,
                "isCallKeyAssignmentSupported": false, "isStageAnnounceSupported": false,
                "isPPLIKeyAssignmentSupported": false, "isTrunkingActive": false, "inputAlphasEnabled": false,
                "frameCount": -1, "portCount": -1, "keyCountPerPage": -1, "talkLayerCount": -1,
                "isIntercomNameChangeSupported": false, "resourceCounts": null})",
            Preview),
        Case<ResourceAddress>("ResourceAddress", [] { return ResourceAddress(); },
                              R"({"matrixIndex": -1, "resourceType": 255, "resourceIndex": -1})",
                              [] { return ResourceAddress(1, ResourceType::PartyLine, 7); }),
        Case<ResourceTypeChangeCounter>("ResourceTypeChangeCounter", [] { return ResourceTypeChangeCounter(); },
                                        R"({"resourceType": 255, "pendingChangeCount": 0})",
                                        [] { return ResourceTypeChangeCounter(ResourceType::IFB, 3); }),
        Case<ResourceChangeCounter>(
            "ResourceChangeCounter", [] { return ResourceChangeCounter(); },
            R"({"resourceAddress": {"matrixIndex": -1, "resourceType": 255, "resourceIndex": -1}, "pendingChangeCount": 0})",
            [] {
                ResourceChangeCounter counter(ResourceType::SpecialList, 4, 2);
                counter.SetResource(ResourceAddress(1, ResourceType::SpecialList, 4));
                return counter;
            }),
        Case<ChangeStatistics>("ChangeStatistics", [] { return ChangeStatistics(); },
                               R"({"nameEditorChangeCount": 0, "pendingChangeCount": 0})",
                               [] {
                                   ChangeStatistics statistics;
                                   statistics.GetResourceTypeChangeCounts().emplace_back(ResourceType::IFB, 2);
                                   statistics.GetResourceTypeChangeCounts().emplace_back(ResourceType::PartyLine, 1);
                                   statistics.FindOrCreateResourceCounter(ResourceType::IFB, 4).SetPendingChangeCount(2);
                                   statistics.FindOrCreateResourceCounter(ResourceType::PartyLine, 0).SetPendingChangeCount(1);
                                   statistics.SetPendingNamesEditorChangeCount(5);
                                   statistics.SetPendingChangeCount(8);
                                   return statistics;
                               }),
        Case<SystemColor>("SystemColor", [] { return SystemColor("#FFFFFF", "#000000"); }, "null",
                          [] {
                              SystemColor colors;
                              colors.SetTalkActiveColor("#FF0000");
                              colors.SetListenActiveColor("#00FF00");
                              return colors;
                          }),
        Case<IntercomColors>("IntercomColors", [] { return IntercomColors(); }, R"({"systemColors": null})",
                             [] {
                                 IntercomColors colors;
                                 colors.GetSystemColors().SetTalkActiveColor("#0000FF");
                                 return colors;
                             }),
        Case<FrameLicensing>("FrameLicensing", [] { return FrameLicensing(); }, "null", Licensing),
        Case<RedundantFrameMappingTableWarning>("RedundantFrameMappingTableWarning",
                                                [] { return RedundantFrameMappingTableWarning(); },
                                                R"({"warningCode": 0})", MappingWarning),
        Case<PortAllocationTablePort>("PortAllocationTablePort", [] { return PortAllocationTablePort(12); },
                                      R"({"portIndex": 12})", AllocationEntry, R"({"portIndex": -1})"),
        Case<BaseFrame>("BaseFrame", [] { return BaseFrame(); }, R"({"frameIndex": 0})",
                        [] {
                            BaseFrame frame(5);
                            FillBase(frame);
                            return frame;
                        }),
        Case<Frame>("Frame", [] { return Frame(3); },
                    R"({"frameIndex": 3, "type": 0, "availableConnectionTypes": [], "availableCloudConnectionTypes": []})",
                    CoreFrame,
                    R"({"frameIndex": 0, "type": 0, "availableConnectionTypes": [], "availableCloudConnectionTypes": []})"),
        Case<RedundancyFrame>("RedundancyFrame", [] { return RedundancyFrame(2); }, R"({"frameIndex": 2})", GuardFrame,
                              R"({"frameIndex": 0})"),
        Case<FrameMapping>("FrameMapping", [] { return FrameMapping(); }, "null", Mapping),
        Case<KeyAssignment>("KeyAssignment", [] { return KeyAssignment(); },
                            R"({"levelIndex": -1, "matrixIndex": -1, "resourceIndex": -1, "resourceType": 255})",
                            [] { return Assignment(1); }),
        Case<Key>("Key", [] { return Key(); }, R"({"keyIndex": -1})", PopulatedKey),
        Case<KeyActivity>("KeyActivity", [] { return KeyActivity(7); }, R"({"keyIndex": 7})",
                          [] {
                              KeyActivity activity(7);
                              activity.SetIsTalkActive(true);
                              activity.SetIsListenActive(false);
                              return activity;
                          },
                          R"({"keyIndex": -1})"),
        Case<KeyChange>("KeyChange", [] { return KeyChange(); },
                        R"({"portIndex": -1, "pageIndex": -1, "key": {"keyIndex": -1}})",
                        [] {
                            KeyChange change(3, 1, PopulatedKey());
                            change.SetPendingPortChangeCount(4);
                            change.SetPendingPageChangeCount(0);
                            return change;
                        }),
        Case<Alphas>("Alphas", [] { return Alphas(); }, "null", Names),
        Case<Resource>("Resource", [] { return Resource(); }, kDefaultResource, PopulatedResource),
        Case<ResourceChange>("ResourceChange", [] { return ResourceChange(); },
                             (std::string(R"({"resource": )") + kDefaultResource + "}").c_str(),
                             [] {
                                 ResourceChange change(PopulatedResource());
                                 change.SetPendingChangeCount(3);
                                 change.GetResults().emplace_back(BrimbleAPI::ResourceParameter::Alpha4,
                                                                  BrimbleAPI::ResourceParameterWarning::Warning_Trimmed);
                                 change.GetResults().emplace_back(
                                     BrimbleAPI::ResourceParameter::LatchDisable,
                                     BrimbleAPI::ResourceParameterWarning::Failure_NotSupported);
                                 return change;
                             }),
        Case<Matrix>("Matrix", [] { return Matrix(); }, R"({"matrixIndex": 0, "alphas": null})",
                     [] {
                         Matrix matrix(1);
                         matrix.SetAlphas(Names());
                         return matrix;
                     }),
        Case<KeyPanelInfo>("KeyPanelInfo", [] { return KeyPanelInfo(2); }, R"({"keypanelIndex": 2})",
                           [] { return PanelInfo(2); }, R"({"keypanelIndex": 0})"),
        Case<KeyPanel>("KeyPanel", [] { return KeyPanel(); }, R"({"keyPanelIndex": -1, "portIndex": -1})",
                       [] {
                           KeyPanel panel(2, 0);
                           KeyActivity active(3);
                           active.SetIsListenActive(true);
                           panel.SetKeyActivity({active, KeyActivity(4)});
                           panel.SetAlphaSize(BrimbleAPI::AlphaSize::Alpha8);
                           panel.SetDisplayedStartingKeyIndex(12);
                           panel.SetKeyCount(24);
                           return panel;
                       }),
        Case<SetupPage>("SetupPage", [] { return SetupPage(4, 1); }, R"({"portIndex": 4, "setupPageIndex": 1})",
                        [] {
                            SetupPage page(4, 1);
                            page.GetKeys().push_back(PopulatedKey());
                            page.GetKeys().push_back(Key(5));
                            return page;
                        },
                        R"({"portIndex": -1, "setupPageIndex": -1})"),
        Case<Port>("Port", [] { return Port(); }, R"({"portIndex": 0})", PopulatedPort),
        Case<PartyLineMember>("PartyLineMember", [] { return PartyLineMember(5); }, R"({"index": 5})",
                              [] { return LineMember(5); }, R"({"index": -1})"),
        Case<PartyLine>("PartyLine", [] { return PartyLine(); }, R"({"index": 0})",
                        [] {
                            PartyLine line(3);
                            line.SetPartyLineMemberList({LineMember(1), PartyLineMember(2)});
                            line.SetTransientPartyLineMemberList({LineMember(4)});
                            line.SetLocalTally(EnabledBoolState(true, false));
                            line.SetTrunkTally(EnabledBoolState(true, true));
                            return line;
                        }),
        Case<IFB>("IFB", [] { return IFB(); }, R"({"index": -1})",
                  [] {
                      IFB ifb(3);
                      ifb.SetInputPort(1);
                      ifb.SetOutputPort(12);
                      ifb.SetListenPort(-1);
                      ifb.SetDimLevel(255);
                      ifb.SetOutputGain(100);
                      ifb.SetRemoteTally(EnabledBoolState(true, true));
                      return ifb;
                  }),
        Case<IFBMember>("IFBMember", [] { return IFBMember(3); }, R"({"index": 3, "member": false})",
                        [] {
                            IFBMember member(3);
                            member.SetIsMember(true);
                            return member;
                        },
                        R"({"index": -1, "member": false})"),
        Case<PortMember>("PortMember", [] { return PortMember(3); }, R"({"index": 3, "member": false})",
                         [] {
                             PortMember member(8);
                             member.SetIsMember(true);
                             return member;
                         },
                         R"({"index": -1, "member": false})"),
        Case<IFBSpecialMember>("IFBSpecialMember", [] { return IFBSpecialMember(); }, R"({"index": -1})",
                               [] {
                                   IFBSpecialMember list(1);
                                   IFBMember member(2);
                                   member.SetIsMember(true);
                                   list.SetIFBML({member, IFBMember(3)});
                                   list.SetRemoteTally(EnabledBoolState(false, false));
                                   list.SetListenSourceIndex(6);
                                   return list;
                               }),
        Case<SpecialMemberRelay>(
            "SpecialMemberRelay", [] { return SpecialMemberRelay(0, KeyAssignment()); },
            R"({"index": 0, "relayMatrixIndex": -1, "relayResourceType": 255, "relayResourceIndex": -1})",
            [] { return SpecialMemberRelay(2, KeyAssignment(-1, 0, ResourceType::Relay, 12)); },
            R"({"index": -1, "relayMatrixIndex": -1, "relayResourceType": 255, "relayResourceIndex": -1})"),
        Case<SpecialMember>("SpecialMember", [] { return SpecialMember(); }, R"({"index": -1})",
                            [] {
                                SpecialMember list(2);
                                PortMember member(1);
                                member.SetIsMember(true);
                                list.SetPortMembers({member, PortMember(2)});
                                list.SetRelays({SpecialMemberRelay(0, KeyAssignment(-1, 0, ResourceType::Relay, 12))});
                                return list;
                            }),
        Case<AssignmentGroupMember>(
            "AssignmentGroupMember", [] { return AssignmentGroupMember(); },
            R"({"matrixIndex": -1, "resourceType": 255, "resourceIndex": -1, "delete": false})",
            [] { return AssignmentGroupMember(0, ResourceType::PartyLine, 3, true); }),
        Case<AssignmentGroup>("AssignmentGroup", [] { return AssignmentGroup(); }, R"({"index": -1})",
                              [] {
                                  AssignmentGroup group(5);
                                  group.SetMemberList({AssignmentGroupMember(0, ResourceType::PartyLine, 3, true),
                                                       AssignmentGroupMember()});
                                  group.SetMemberOnlyScrollEnabled(false);
                                  return group;
                              }),
    };
}

class RecordFamily : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordFamily, DefaultRecordWritesItsDefaults)
{
    EXPECT_EQ(Compact(GetParam().writeDefault()), Compact(ParseValid(GetParam().expectedDefault)));
}

TEST_P(RecordFamily, EmptyObjectReadsTheStartingValues)
{
    EXPECT_EQ(Compact(GetParam().reread(Json::Value(Json::objectValue))), Compact(ParseValid(GetParam().expectedFromEmpty)));
}

TEST_P(RecordFamily, PopulatedRecordSurvivesARoundTrip)
{
    const Json::Value written = GetParam().writePopulated();
    ASSERT_NE(Compact(written), Compact(GetParam().writeDefault())) << "the populated record sets nothing";
    EXPECT_EQ(Compact(GetParam().reread(written)), Compact(written));
}

TEST_P(RecordFamily, CompactTextMatchesTheDocument)
{
    const RecordCase& record = GetParam();
    EXPECT_EQ(record.textDefault(), Compact(record.writeDefault()));
    const Json::Value populated = record.writePopulated();
    EXPECT_EQ(record.textPopulated(), Compact(populated));
    for (const Json::Value& document : {populated, Json::Value(Json::objectValue)})
        EXPECT_EQ(record.rereadText(document), Compact(record.reread(document))) << Compact(document);
}

TEST_P(RecordFamily, NullPointerKeepsTheStartingValues)
{
    EXPECT_EQ(Compact(GetParam().readNullPointer()), Compact(ParseValid(GetParam().expectedFromEmpty)));
}

// A document of another kind than an object reads like an empty object.
TEST_P(RecordFamily, NonObjectDocumentReadsTheStartingValues)
{
    const std::string expected = Compact(ParseValid(GetParam().expectedFromEmpty));
    for (const char* document : {"null", "[]", "[{}]", "\"text\"", "5", "-1.5", "true"}) {
        Json::Value read;
        EXPECT_NO_THROW(read = GetParam().reread(ParseValid(document))) << document;
        EXPECT_EQ(Compact(read), expected) << document;
    }
}

// Every key of a full record holding a value no rule takes: nothing is read.
TEST_P(RecordFamily, UnusableValuesUnderEveryKeyKeepTheStartingValues)
{
    Json::Value document = GetParam().writePopulated();
    if (!document.isObject())
        GTEST_SKIP() << "writes no object";
    for (const std::string& key : document.getMemberNames())
        document[key] = ParseValid("[[]]");
    EXPECT_EQ(Compact(GetParam().reread(document)), Compact(ParseValid(GetParam().expectedFromEmpty))) << Compact(document);
}

void CollectPaths(const Json::Value& value, std::vector<std::string>& path, std::vector<std::vector<std::string>>& out)
{
    out.push_back(path);
    if (value.isObject()) {
        for (const std::string& key : value.getMemberNames()) {
            path.push_back(key);
            CollectPaths(value[key], path, out);
            path.pop_back();
        }
    } else if (value.isArray()) {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            path.push_back("#" + std::to_string(i));
            CollectPaths(value[i], path, out);
            path.pop_back();
        }
    }
}

Json::Value& At(Json::Value& root, const std::vector<std::string>& path)
{
    Json::Value* node = &root;
    for (const std::string& step : path)
        node = step[0] == '#' ? &(*node)[static_cast<Json::ArrayIndex>(std::stoul(step.substr(1)))] : &(*node)[step];
    return *node;
}

// Any value at any depth replaced by one of another kind: the read never throws
// and what it gives settles after one more write and read.
TEST_P(RecordFamily, AnyValueOfAnyKindAnywhereReadsWithoutThrowing)
{
    const Json::Value populated = GetParam().writePopulated();
    std::vector<std::vector<std::string>> paths;
    std::vector<std::string> path;
    CollectPaths(populated, path, paths);
    const std::vector<Json::Value> replacements = {
        ParseValid("\"x\""), ParseValid("\"\""), ParseValid("[[]]"), ParseValid(R"({"x": []})"), Json::Value(),
        ParseValid("1.5"), ParseValid("1e20"), ParseValid("4000000000"), ParseValid("-1"), ParseValid("true")};
    for (const auto& where : paths) {
        for (const Json::Value& replacement : replacements) {
            Json::Value document = populated;
            At(document, where) = replacement;
            Json::Value once;
            ASSERT_NO_THROW(once = GetParam().reread(document)) << Compact(document);
            const Json::Value twice = GetParam().reread(once);
            EXPECT_EQ(Compact(GetParam().reread(twice)), Compact(twice)) << Compact(document);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllRecords, RecordFamily, ::testing::ValuesIn(AllRecords()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

} // namespace

// A licensing record that is set but holds no member is still written as an
// object, so it reads back set: through the document and through the text.
TEST(FrameRecords, SetLicensingWithoutMembersSurvivesARoundTrip)
{
    FrameMapping mapping;
    Frame frame(2);
    frame.SetFrameLicensing(FrameLicensing());
    RedundancyFrame guard(1);
    guard.SetFrameLicensing(FrameLicensing());
    mapping.SetFrames({frame});
    mapping.SetRedundancyFrames({guard});
    const BrimbleMessages::FrameLicensingResponse message(mapping);

    const std::string document = Compact(*message.Serialize());
    EXPECT_NE(document.find("\"frameLicensing\":{}"), std::string::npos) << document;
    EXPECT_EQ(BrimbleMessages::ToCompactJson(message), document);

    const auto back = MessageTest::FromText(BrimbleMessages::ToCompactJson(message));
    ASSERT_NE(back, nullptr);
    const auto& read = MessageTest::As<BrimbleMessages::FrameLicensingResponse>(back).GetFrameMapping();
    ASSERT_EQ(read.GetFrames().size(), 1u);
    EXPECT_TRUE(read.GetFrames()[0].GetFrameLicensing().IsSet());
    ASSERT_EQ(read.GetRedundancyFrames().size(), 1u);
    EXPECT_TRUE(read.GetRedundancyFrames()[0].GetFrameLicensing().IsSet());
}
