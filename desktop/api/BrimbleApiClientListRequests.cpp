// Request operations on lists and their members, tallies, configuration
// sizes and options, the intercom name, port allocation and frame mapping.

#include "api/BrimbleApiClient.h"

#include "api/WebsocketClient.h"
#include "messages/Messages.h"

namespace zorvan_desktopclient {

using namespace BrimbleMessages;

namespace {

template <typename Request>
Request listRequest(int index, int requestId)
{
    Request request(index);
    request.SetRequestId(requestId);
    return request;
}

} // namespace

void BrimbleApiClient::RequestPartyLine(int index, int requestId)
{
    if (auto client = currentClient()) {
        send(client, listRequest<PartyLineRequest>(index, requestId));
        held(client, BrimbleAPI::UnsubscribeType::PartyLine, index, requestId);
    }
}

void BrimbleApiClient::RequestIFB(int index, int requestId)
{
    if (auto client = currentClient()) {
        send(client, listRequest<IFBRequest>(index, requestId));
        held(client, BrimbleAPI::UnsubscribeType::IFB, index, requestId);
    }
}

void BrimbleApiClient::RequestIFBSpecialList(int index, int requestId)
{
    if (auto client = currentClient()) {
        send(client, listRequest<IFBSpecialListRequest>(index, requestId));
        held(client, BrimbleAPI::UnsubscribeType::IFBSL, index, requestId);
    }
}

void BrimbleApiClient::RequestSpecialList(int index, int requestId)
{
    if (auto client = currentClient()) {
        send(client, listRequest<SpecialListRequest>(index, requestId));
        held(client, BrimbleAPI::UnsubscribeType::SpecialList, index, requestId);
    }
}

void BrimbleApiClient::RequestAssignmentGroup(int index, int requestId)
{
    if (auto client = currentClient()) {
        send(client, listRequest<AssignmentGroupRequest>(index, requestId));
        held(client, BrimbleAPI::UnsubscribeType::AGRP, index, requestId);
    }
}

void BrimbleApiClient::RequestPartyLines()
{
    if (auto client = currentClient())
        send(client, PartyLineRequest());
}

void BrimbleApiClient::RequestIFBs()
{
    if (auto client = currentClient())
        send(client, IFBRequest());
}

void BrimbleApiClient::RequestIFBSpecialLists()
{
    if (auto client = currentClient())
        send(client, IFBSpecialListRequest());
}

void BrimbleApiClient::RequestSpecialLists()
{
    if (auto client = currentClient())
        send(client, SpecialListRequest());
}

void BrimbleApiClient::Unsubscribe(int index, BrimbleAPI::UnsubscribeType type)
{
    if (type == BrimbleAPI::UnsubscribeType::Invalid)
        return;
    if (auto client = currentClient())
        send(client, UnsubscribeRequest(index, type));
}

void BrimbleApiClient::Unsubscribe(int index, BrimbleAPI::UnsubscribeType type, int requestId)
{
    if (type == BrimbleAPI::UnsubscribeType::Invalid)
        return;
    if (auto client = currentClient())
        sendUnsubscribes(client, type, index, subscriptionsOn(client).Release(type, index, requestId));
}

void BrimbleApiClient::UnsubscribeEveryWindow(int index, BrimbleAPI::UnsubscribeType type)
{
    if (type == BrimbleAPI::UnsubscribeType::Invalid)
        return;
    if (auto client = currentClient())
        sendUnsubscribes(client, type, index, subscriptionsOn(client).ReleaseAll(type, index));
}

WindowSubscriptions& BrimbleApiClient::subscriptionsOn(const std::shared_ptr<WebsocketClient>& client)
{
    if (subscriptionsClient_.lock() != client) {
        subscriptions_.Clear();
        subscriptionsClient_ = client;
    }
    return subscriptions_;
}

void BrimbleApiClient::held(const std::shared_ptr<WebsocketClient>& client, BrimbleAPI::UnsubscribeType type,
                            int index, int requestId)
{
    subscriptionsOn(client).Held(type, index, requestId);
}

void BrimbleApiClient::sendUnsubscribes(const std::shared_ptr<WebsocketClient>& client,
                                        BrimbleAPI::UnsubscribeType type, int index, int count)
{
    for (int i = 0; i < count; ++i)
        send(client, UnsubscribeRequest(index, type));
}

namespace {

Data::PartyLine partyLineWith(int partyLineIndex, const Data::PartyLineMember& member)
{
    Data::PartyLine partyLine(partyLineIndex);
    partyLine.SetPartyLineMemberList({member});
    return partyLine;
}

} // namespace

void BrimbleApiClient::RequestPartyLineAdd(int partyLineIndex, int memberIndex)
{
    Data::PartyLineMember member(memberIndex);
    member.SetIsMember(true);
    member.SetIsListener(true);
    RequestClearAllPartyLineMembers(partyLineWith(partyLineIndex, member));
}

void BrimbleApiClient::RequestPartyLineRemove(int partyLineIndex, int memberIndex)
{
    Data::PartyLineMember member(memberIndex);
    member.SetIsMember(false);
    RequestClearAllPartyLineMembers(partyLineWith(partyLineIndex, member));
}

void BrimbleApiClient::RequestPartyLineIsTalker(int partyLineIndex, int memberIndex, bool state)
{
    Data::PartyLineMember member(memberIndex);
    member.SetIsMember(true);
    member.SetIsTalker(state);
    RequestClearAllPartyLineMembers(partyLineWith(partyLineIndex, member));
}

void BrimbleApiClient::RequestPartyLineIsListener(int partyLineIndex, int memberIndex, bool state)
{
    Data::PartyLineMember member(memberIndex);
    member.SetIsMember(true);
    member.SetIsListener(state);
    RequestClearAllPartyLineMembers(partyLineWith(partyLineIndex, member));
}

void BrimbleApiClient::RequestClearAllPartyLineMembers(Data::PartyLine const& partyLine)
{
    if (auto client = currentClient())
        send(client, PartyLineChangeRequest(partyLine));
}

// IFB changes: an IFB record with the index and the fields the operation sets.
#define ORVEL_IFB_CHANGE(Operation, Parameters, Body)           \
    void BrimbleApiClient::Operation Parameters                 \
    {                                                           \
        auto client = currentClient();                          \
        if (!client)                                            \
            return;                                             \
        Data::IFB ifb(ifbIndex);                                \
        Body;                                                   \
        send(client, IFBChangeRequest(ifb));                    \
    }
ORVEL_IFB_CHANGE(RequestIFBPgmInAssignment, (int ifbIndex, int portIndex), ifb.SetInputPort(portIndex))
ORVEL_IFB_CHANGE(RequestIFBOutAssignment, (int ifbIndex, int portIndex), ifb.SetOutputPort(portIndex))
ORVEL_IFB_CHANGE(RequestIFBListenSourceAssignment, (int ifbIndex, int portIndex), ifb.SetListenPort(portIndex))
ORVEL_IFB_CHANGE(RequestIFBDimGain, (int ifbIndex, int level), ifb.SetDimLevel(level))
ORVEL_IFB_CHANGE(RequestIFBOutGain, (int ifbIndex, int gain), ifb.SetOutputGain(gain))
ORVEL_IFB_CHANGE(ClearIFB, (int ifbIndex), ifb.SetInputPort(-1); ifb.SetOutputPort(-1); ifb.SetListenPort(-1);
                 ifb.SetDimLevel(255))
ORVEL_IFB_CHANGE(ClearIFBPgmInAssignment, (int ifbIndex), ifb.SetInputPort(-1))
ORVEL_IFB_CHANGE(ClearIFBOutAssignment, (int ifbIndex), ifb.SetOutputPort(-1))
ORVEL_IFB_CHANGE(ClearIFBListenSourceAssignment, (int ifbIndex), ifb.SetListenPort(-1))
#undef ORVEL_IFB_CHANGE

void BrimbleApiClient::RequestIfbSpecialListAdd(int listIndex, int memberIndex)
{
    Data::IFBMember member(memberIndex);
    member.SetIsMember(true);
    Data::IFBSpecialMember list(listIndex);
    list.SetIFBML({member});
    RequestClearAllIFBSpecialMembers(list);
}

void BrimbleApiClient::RequestIfbSpecialListRemove(int listIndex, int memberIndex)
{
    Data::IFBMember member(memberIndex);
    member.SetIsMember(false);
    Data::IFBSpecialMember list(listIndex);
    list.SetIFBML({member});
    RequestClearAllIFBSpecialMembers(list);
}

void BrimbleApiClient::RequestIfbSpecialListListenSource(int listIndex, int sourceIndex)
{
    Data::IFBSpecialMember list(listIndex);
    list.SetListenSourceIndex(sourceIndex);
    RequestClearAllIFBSpecialMembers(list);
}

void BrimbleApiClient::RequestClearAllIFBSpecialMembers(Data::IFBSpecialMember const& list)
{
    if (auto client = currentClient())
        send(client, IFBSpecialListChangeRequest(list));
}

void BrimbleApiClient::RequestModifySpecialListMember(int listIndex, int memberIndex, bool state)
{
    Data::PortMember member(memberIndex);
    member.SetIsMember(state);
    Data::SpecialMember list(listIndex);
    list.SetPortMembers({member});
    RequestClearAllSpecialListMembers(list);
}

void BrimbleApiClient::RequestSpecialListRelayAssignment(int listIndex, int relayIndex,
                                                         Data::KeyAssignment const& assignment)
{
    Data::SpecialMember list(listIndex);
    list.SetRelays({Data::SpecialMemberRelay(relayIndex, assignment)});
    RequestClearAllSpecialListMembers(list);
}

void BrimbleApiClient::RequestClearAllSpecialListMembers(Data::SpecialMember const& list)
{
    if (auto client = currentClient())
        send(client, SpecialListChangeRequest(list));
}

void BrimbleApiClient::RequestModifyAssignmentGroupMember(int groupIndex, int matrixIndex, int resourceType,
                                                          int resourceIndex, bool state)
{
    Data::AssignmentGroup group(groupIndex);
    group.SetMemberList({Data::AssignmentGroupMember(matrixIndex, static_cast<BrimbleAPI::ResourceType>(resourceType),
                                                     resourceIndex, !state)});
    RequestClearAllAssignmentGroupMembers(group);
}

void BrimbleApiClient::RequestMembersOnlyChange(bool state, int groupIndex)
{
    Data::AssignmentGroup group(groupIndex);
    group.SetMemberOnlyScrollEnabled(state);
    RequestClearAllAssignmentGroupMembers(group);
}

void BrimbleApiClient::RequestClearAllAssignmentGroupMembers(Data::AssignmentGroup const& group)
{
    if (auto client = currentClient())
        send(client, AssignmentGroupChangeRequest(group));
}

void BrimbleApiClient::RequestLocalTallyChange(bool state, int index, int resourceType)
{
    if (resourceType != static_cast<int>(BrimbleAPI::ResourceType::PartyLine))
        return;
    Data::PartyLine partyLine(index);
    partyLine.SetLocalTally(CreateEnabledBoolState(state));
    RequestClearAllPartyLineMembers(partyLine);
}

void BrimbleApiClient::RequestRemoteTallyChange(bool state, int index, int resourceType)
{
    switch (static_cast<BrimbleAPI::ResourceType>(resourceType)) {
    case BrimbleAPI::ResourceType::PartyLine: {
        Data::PartyLine partyLine(index);
        partyLine.SetTrunkTally(CreateEnabledBoolState(state));
        RequestClearAllPartyLineMembers(partyLine);
        break;
    }
    case BrimbleAPI::ResourceType::IFB:
        if (auto client = currentClient()) {
            Data::IFB ifb(index);
            ifb.SetRemoteTally(CreateEnabledBoolState(state));
            send(client, IFBChangeRequest(ifb));
        }
        break;
    case BrimbleAPI::ResourceType::IFBSL: {
        Data::IFBSpecialMember list(index);
        list.SetRemoteTally(CreateEnabledBoolState(state));
        RequestClearAllIFBSpecialMembers(list);
        break;
    }
    default:
        break;
    }
}

void BrimbleApiClient::RequestIntercomConfiguration()
{
    sendBare(BrimbleAPI::MessageTypes::ConfigurationRequest);
}

template <typename Fill>
void BrimbleApiClient::sendConfigurationChange(Fill fill)
{
    auto client = currentClient();
    if (!client)
        return;
    Data::IntercomConfiguration configuration;
    fill(configuration);
    send(client, ConfigurationChangeRequest(configuration));
}

void BrimbleApiClient::RequestIntercomConfigurationChange()
{
    sendConfigurationChange([](Data::IntercomConfiguration&) {});
}

void BrimbleApiClient::RequestIntercomSizeChange(Data::FrameMapping const& frameMapping)
{
    sendConfigurationChange([&](Data::IntercomConfiguration& c) { c.SetFrameMapping(frameMapping); });
}

// One count of the configuration's resource counts.
#define ORVEL_COUNT_CHANGE(Operation, Setter)                                                               \
    void BrimbleApiClient::Operation(int count)                                                             \
    {                                                                                                       \
        sendConfigurationChange([count](Data::IntercomConfiguration& c) { c.GetResourceCounts().Setter(count); }); \
    }
ORVEL_COUNT_CHANGE(RequestChangePartyLineCount, SetPartyLineCount)
ORVEL_COUNT_CHANGE(RequestChangeIfbCount, SetIFBCount)
ORVEL_COUNT_CHANGE(RequestChangeSpecialListCount, SetSpecialListCount)
ORVEL_COUNT_CHANGE(RequestChangeIfbSpecialListCount, SetIFBSpecialListCount)
ORVEL_COUNT_CHANGE(RequestChangeGpiOutputsCount, SetGPIOutputCount)
ORVEL_COUNT_CHANGE(RequestChangeGpiInputsCount, SetGPIInputCount)
ORVEL_COUNT_CHANGE(RequestChangeIsoCount, SetISOCount)
ORVEL_COUNT_CHANGE(RequestChangeAssignmentGroupCount, SetAssignmentGroupCount)
ORVEL_COUNT_CHANGE(RequestChangeUplResourcesCount, SetUPLResourceCount)
ORVEL_COUNT_CHANGE(RequestChangeUplStatementsCount, SetUPLStatementCount)
ORVEL_COUNT_CHANGE(RequestChangeAutoDialCount, SetAutoDialCount)
ORVEL_COUNT_CHANGE(RequestChangeInterpanelDimCount, SetInterpanelDimCount)
ORVEL_COUNT_CHANGE(RequestChangeTav4186Count, SetTAV4186Count)
#undef ORVEL_COUNT_CHANGE

// One option of the configuration, a plain value.
#define ORVEL_OPTION_CHANGE(Operation, Type, Setter)                                                      \
    void BrimbleApiClient::Operation(Type value)                                                          \
    {                                                                                                     \
        sendConfigurationChange([value](Data::IntercomConfiguration& c) { c.GetOptions().Setter(value); }); \
    }
ORVEL_OPTION_CHANGE(RequestSetupPagesPerPort, int, SetSetupPagesPerPort)
ORVEL_OPTION_CHANGE(RequestTalkLevelCount, int, SetTalkLevels)
ORVEL_OPTION_CHANGE(RequestMaximumIfbPriorityLevel, int, SetMaximumIfbPriority)
ORVEL_OPTION_CHANGE(RequestPanelsWithKeyLabelsCount, int, SetPanelsWithKeyLabels)
ORVEL_OPTION_CHANGE(RequestKeyLabelsPerPanelCount, int, SetKeyLabelsPerPanel)
ORVEL_OPTION_CHANGE(RequestPanelsWithGainsCount, int, SetPanelsWithGains)
ORVEL_OPTION_CHANGE(RequestRemoteGainsPerPanelCount, int, SetRemoteVolumesPerPort)
ORVEL_OPTION_CHANGE(RequestUseInputAlphas, bool, SetUseInputAlphas)
ORVEL_OPTION_CHANGE(RequestEnableUnicodeAlphas, bool, SetEnableUnicodeAlphas)
ORVEL_OPTION_CHANGE(RequestTalliesForTrunkAssignments, bool, SetGenerateTalliesForInUseTrunkAssignments)
ORVEL_OPTION_CHANGE(RequestTalliesForOffHookBraskAssignments, bool, SetGenerateTalliesForOffHookBRASKAssignments)
ORVEL_OPTION_CHANGE(RequestTalliesForSnoopTalliesAction, bool, SetGenerateSnoopTallies)
ORVEL_OPTION_CHANGE(RequestAutoListenFunctionsAllTalkLevels, bool, SetAutoListenFunctionsPickUpAllTalkLevels)
ORVEL_OPTION_CHANGE(RequestForceAutonomousModeWhenNoAudioLinksUp, bool, SetForceAutonomousModeWhenNoAudioLinksUp)
ORVEL_OPTION_CHANGE(RequestAlwaysStackCallersInCallWaitingWindow, bool, SetAlwaysStackCallersInCallWaitingWindow)
#undef ORVEL_OPTION_CHANGE

void BrimbleApiClient::RequestTalliesForIndefiniteforPartyLines(bool state)
{
    const Data::EnabledBoolState value = CreateEnabledBoolState(state);
    sendConfigurationChange(
        [&value](Data::IntercomConfiguration& c) { c.GetOptions().SetGenerateIndefinitePartyLineTallies(value); });
}

void BrimbleApiClient::RequestKeysPerPort(int keys, int setupPages)
{
    sendConfigurationChange([keys, setupPages](Data::IntercomConfiguration& c) {
        c.GetOptions().SetKeysPerPort(keys);
        if (setupPages != -1)
            c.GetOptions().SetSetupPagesPerPort(setupPages);
    });
}

void BrimbleApiClient::RequestPanelsWithKeyLabelsCountAndKeyLabelsPerPanelCount(int panels, int labelsPerPanel)
{
    sendConfigurationChange([panels, labelsPerPanel](Data::IntercomConfiguration& c) {
        c.GetOptions().SetPanelsWithKeyLabels(panels);
        c.GetOptions().SetKeyLabelsPerPanel(labelsPerPanel);
    });
}

void BrimbleApiClient::RequestPanelsWithGainsCountAndRemoteGainsPerPanelCount(int panels, int gainsPerPanel)
{
    sendConfigurationChange([panels, gainsPerPanel](Data::IntercomConfiguration& c) {
        c.GetOptions().SetPanelsWithGains(panels);
        c.GetOptions().SetRemoteVolumesPerPort(gainsPerPanel);
    });
}

void BrimbleApiClient::RequestIntercomName()
{
    sendBare(BrimbleAPI::MessageTypes::IntercomNameRequest);
}

void BrimbleApiClient::RequestIntercomNameChange(Data::Alphas const& alphas)
{
    if (auto client = currentClient())
        send(client, IntercomNameChangeRequest(alphas));
}

void BrimbleApiClient::RequestKeypanelFirmware()
{
    sendBare(BrimbleAPI::MessageTypes::KeyPanelFirmwareRequest);
}

void BrimbleApiClient::RequestFrameLicenses()
{
    sendBare(BrimbleAPI::MessageTypes::FrameLicensingRequest);
}

void BrimbleApiClient::RequestPortAllocationTable()
{
    sendBare(BrimbleAPI::MessageTypes::PortAllocationRequest);
}

void BrimbleApiClient::RequestConnectionTypeChange(Data::FrameMapping const& frameMapping)
{
    if (auto client = currentClient())
        send(client, PortAllocationChangeRequest(frameMapping));
}

void BrimbleApiClient::RequestCloudConnectionTypeChange(Data::FrameMapping const& frameMapping)
{
    RequestConnectionTypeChange(frameMapping);
}

void BrimbleApiClient::RequestChannelChange(Data::FrameMapping const& frameMapping)
{
    RequestConnectionTypeChange(frameMapping);
}

void BrimbleApiClient::RequestReservedChange(Data::FrameMapping const& frameMapping)
{
    RequestConnectionTypeChange(frameMapping);
}

void BrimbleApiClient::RequestFrameMapping()
{
    sendBare(BrimbleAPI::MessageTypes::FrameMappingRequest);
}

void BrimbleApiClient::RequestFrameMappingChange()
{
    sendBare(BrimbleAPI::MessageTypes::FrameMappingChangeRequest);
}

void BrimbleApiClient::RequestMoveFrame(Data::FrameMapping const& frameMapping)
{
    if (auto client = currentClient())
        send(client, FrameMappingChangeRequest(frameMapping));
}

template <typename Fill>
void BrimbleApiClient::sendFrameMappingChange(Fill fill)
{
    Data::FrameMapping mapping;
    fill(mapping);
    RequestMoveFrame(mapping);
}

void BrimbleApiClient::RequestSwapFrames(Data::Frame const& frame, Data::RedundancyFrame const& redundancyFrame)
{
    sendFrameMappingChange([&](Data::FrameMapping& m) {
        m.SetFrames({frame});
        m.SetRedundancyFrames({redundancyFrame});
    });
}

void BrimbleApiClient::RequestChangeGuardMap(int frameIndex, int guardBitmap)
{
    sendFrameMappingChange([&](Data::FrameMapping& m) {
        Data::RedundancyFrame frame(frameIndex);
        frame.SetGuardBitmap(guardBitmap);
        m.SetRedundancyFrames({frame});
    });
}

void BrimbleApiClient::RequestChangeIsBehindNat(bool state)
{
    sendFrameMappingChange([&](Data::FrameMapping& m) { m.SetIsBehindNat(state); });
}

void BrimbleApiClient::RequestChangeRedundancyMode(BrimbleAPI::IntercomRedundancyMode mode)
{
    sendFrameMappingChange([&](Data::FrameMapping& m) { m.SetRedundancy(mode); });
}

void BrimbleApiClient::RequestChangeFailOverMode(BrimbleAPI::IntercomRedundancyFailoverMode mode)
{
    sendFrameMappingChange([&](Data::FrameMapping& m) { m.SetRedundancyFailover(mode); });
}

void BrimbleApiClient::RequestChangeIpAddress(int frameIndex, std::string const& ipAddress, bool redundancy)
{
    sendFrameMappingChange([&](Data::FrameMapping& m) {
        if (redundancy) {
            Data::RedundancyFrame frame(frameIndex);
            frame.SetFrameIP(ipAddress);
            m.SetRedundancyFrames({frame});
        } else {
            Data::Frame frame(frameIndex);
            frame.SetFrameIP(ipAddress);
            m.SetFrames({frame});
        }
    });
}

} // namespace zorvan_desktopclient
