// Each request operation against a loopback bridge: the frame it writes,
// parsed, against the document the API expects.

#include "ApiClientFixture.h"

#include "messages/Messages.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace std::chrono_literals;
using zorvan_desktopclient::BrimbleApiClient;
namespace Data = BrimbleMessages::Data;

namespace {

struct RequestCase {
    const char* name;
    std::function<void(BrimbleApiClient&)> call;
    // The whole document the frame must hold; null: the operation sends nothing.
    const char* expected;
};

std::string compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

Data::KeyAssignment assignment(int level, int matrix, BrimbleAPI::ResourceType type, int index)
{
    return Data::KeyAssignment(level, matrix, type, index);
}

const RequestCase requestCases[] = {
    // Bare messages.
    {"RequestEndpointInformation", [](auto& c) { c.RequestEndpointInformation(); }, R"({"messageType":36})"},
    {"StartIntercomQuery", [](auto& c) { c.StartIntercomQuery(); }, R"({"messageType":11})"},
    {"StopIntercomQuery", [](auto& c) { c.StopIntercomQuery(); }, R"({"messageType":13})"},
    {"IntercomDisconnect", [](auto& c) { c.IntercomDisconnect(); }, R"({"messageType":35})"},
    {"RequestKeyAssignmentResourceList", [](auto& c) { c.RequestKeyAssignmentResourceList(); }, R"({"messageType":0})"},
    {"RequestMatrixList", [](auto& c) { c.RequestMatrixList(); }, R"({"messageType":38})"},
    {"PreviewChanges", [](auto& c) { c.PreviewChanges(); }, R"({"messageType":25})"},
    {"RequestIntercomConfiguration", [](auto& c) { c.RequestIntercomConfiguration(); }, R"({"messageType":64})"},
    {"RequestIntercomName", [](auto& c) { c.RequestIntercomName(); }, R"({"messageType":71})"},
    {"RequestPortAllocationTable", [](auto& c) { c.RequestPortAllocationTable(); }, R"({"messageType":86})"},
    {"RequestFrameMapping", [](auto& c) { c.RequestFrameMapping(); }, R"({"messageType":90})"},
    {"RequestFrameMappingChange", [](auto& c) { c.RequestFrameMappingChange(); }, R"({"messageType":92})"},
    {"RequestFrameLicenses", [](auto& c) { c.RequestFrameLicenses(); }, R"({"messageType":95})"},
    {"RequestKeypanelFirmware", [](auto& c) { c.RequestKeypanelFirmware(); }, R"({"messageType":97})"},
    {"CancelOperationRequest", [](auto& c) { c.CancelOperationRequest(); }, R"({"messageType":112})"},
    {"RequestExcelExport", [](auto& c) { c.RequestExcelExport(); }, R"({"messageType":20})"},

    // Connection and login.
    {"IntercomConnect", [](auto& c) { c.IntercomConnect("10.0.0.7"); },
     R"({"messageType":28,"intercomIP":"10.0.0.7"})"},
    {"SetUsernameAuthorization", [](auto& c) { c.SetUsernameAuthorization("ops"); },
     R"({"messageType":31,"username":"ops"})"},

    // Ports, keypanels, pages and keys.
    {"GetPortByIndex", [](auto& c) { c.GetPortByIndex(3, 7); }, R"({"messageType":1,"portIndex":3,"requestId":7})"},
    {"GetKeyPanelByIndex", [](auto& c) { c.GetKeyPanelByIndex(3, 1, 7); },
     R"({"messageType":40,"portIndex":3,"keyPanelIndex":1,"requestId":7})"},
    {"GetSetupPageByIndex", [](auto& c) { c.GetSetupPageByIndex(3, 2, 7); },
     R"({"messageType":6,"portIndex":3,"pageIndex":2,"requestId":7})"},
    {"TurnKeyOnOff keeps request id -1",
     [](auto& c) { c.TurnKeyOnOff(1, 2, 3, BrimbleAPI::KeyAssignmentLevelDirection(1), true); },
     R"({"messageType":46,"portIndex":1,"keyPanelIndex":2,"keyIndex":3,"direction":1,"active":true,"requestId":-1})"},
    {"RequestLabelChange", [](auto& c) { c.RequestLabelChange("CAM 1", 4, 0, 9); },
     R"({"messageType":15,"force":false,"keyChanges":[{"portIndex":4,"pageIndex":0,"key":{"keyIndex":9,"label":"CAM 1"}}]})"},
    {"RequestKeyChange direction 0 is talk",
     [](auto& c) {
         c.RequestKeyChange(assignment(0, 0, BrimbleAPI::ResourceType::PartyLine, 5), 4, 1, 9,
                            BrimbleAPI::KeyAssignmentLevelDirection(0));
     },
     R"({"messageType":15,"force":false,"keyChanges":[{"portIndex":4,"pageIndex":1,"key":{"keyIndex":9,
        "txAssignments":[{"levelIndex":0,"matrixIndex":0,"resourceIndex":5,"resourceType":1}]}}]})"},
    {"RequestKeyChange direction 2 is listen",
     [](auto& c) {
         c.RequestKeyChange(assignment(1, 0, BrimbleAPI::ResourceType::IFB, 2), 4, 1, 9,
                            BrimbleAPI::KeyAssignmentLevelDirection(2));
     },
     R"({"messageType":15,"force":false,"keyChanges":[{"portIndex":4,"pageIndex":1,"key":{"keyIndex":9,
        "rxAssignments":[{"levelIndex":1,"matrixIndex":0,"resourceIndex":2,"resourceType":2}]}}]})"},
    {"RequestSetupPageRestrictedChange true", [](auto& c) { c.RequestSetupPageRestrictedChange(true, 3); },
     R"({"messageType":50,"port":{"portIndex":3,"setupPageRestrict":{"isEnabled":true,"isSet":true}}})"},
    {"RequestSetupPageRestrictedChange false", [](auto& c) { c.RequestSetupPageRestrictedChange(false, 3); },
     R"({"messageType":50,"port":{"portIndex":3,"setupPageRestrict":{"isEnabled":true,"isSet":false}}})"},
    {"RequestForceToneChange", [](auto& c) { c.RequestForceToneChange(2, true); },
     R"({"messageType":50,"port":{"portIndex":2,"toneEnabled":{"isEnabled":true,"isSet":true}}})"},
    {"RequestKeyLabelsEnabledChange", [](auto& c) { c.RequestKeyLabelsEnabledChange(2, false); },
     R"({"messageType":50,"port":{"portIndex":2,"keyLabels":{"isEnabled":true,"isSet":false}}})"},
    {"RequestPriorityCallMinimumVolumeGainChange", [](auto& c) { c.RequestPriorityCallMinimumVolumeGainChange(2, -6); },
     R"({"messageType":50,"port":{"portIndex":2,"priorityCallVolumeGain":-6}})"},
    {"RequestDefaultViewMode", [](auto& c) { c.RequestDefaultViewMode(2, BrimbleAPI::PortDefaultViewMode(1)); },
     R"({"messageType":50,"port":{"portIndex":2,"defaultViewMode":1}})"},
    {"RequestSetupPageAssignmentChange", [](auto& c) { c.RequestSetupPageAssignmentChange(1, 4, 6); },
     R"({"messageType":50,"port":{"portIndex":6,"keyPanelInfo":[{"keypanelIndex":1,"setupPageIndex":4}]}})"},

    // Resources and names.
    {"RequestDefaultLatchChange", [](auto& c) { c.RequestDefaultLatchChange(true, 5, 1, 0); },
     R"({"messageType":48,"resource":[{"resourceIndex":5,"matrixIndex":0,"resourceType":1,"nullified":false,
        "alphas":null,"trunkedAlphas":null,"latch":{"isEnabled":true,"isSet":true}}]})"},
    {"RequestAlphaChange 8 unicode", [](auto& c) { c.RequestAlphaChange("ÄBC", 8, true, 5, 0, 2); },
     R"({"messageType":48,"resource":[{"resourceIndex":5,"matrixIndex":2,"resourceType":0,"nullified":false,
        "alphas":{"alpha8U":"ÄBC"},"trunkedAlphas":null}]})"},
    {"RequestAlphaChange 8 ascii", [](auto& c) { c.RequestAlphaChange("ABC", 8, false, 5, 0, 2); },
     R"({"messageType":48,"resource":[{"resourceIndex":5,"matrixIndex":2,"resourceType":0,"nullified":false,
        "alphas":{"alpha8":"ABC"},"trunkedAlphas":null}]})"},
    {"RequestAlphaChange 4 ignores unicode", [](auto& c) { c.RequestAlphaChange("ABCD", 4, true, 5, 0, 0); },
     R"({"messageType":48,"resource":[{"resourceIndex":5,"matrixIndex":0,"resourceType":0,"nullified":false,
        "alphas":{"alpha4":"ABCD"},"trunkedAlphas":null}]})"},
    {"RequestAlphaChange invalid length still names the resource", [](auto& c) { c.RequestAlphaChange("AB", 5, false, 5, 0, 0); },
     R"({"messageType":48,"resource":[{"resourceIndex":5,"matrixIndex":0,"resourceType":0,"nullified":false,
        "alphas":null,"trunkedAlphas":null}]})"},
    {"RequestInputAlphaChange is type 10 on matrix 0", [](auto& c) { c.RequestInputAlphaChange("IN", 6, false, 3); },
     R"({"messageType":48,"resource":[{"resourceIndex":3,"matrixIndex":0,"resourceType":10,"nullified":false,
        "alphas":{"alpha6":"IN"},"trunkedAlphas":null}]})"},
    {"RequestTrunkAlphaChange", [](auto& c) { c.RequestTrunkAlphaChange("TRK", 6, false, 3, 1, 4); },
     R"({"messageType":48,"resource":[{"resourceIndex":3,"matrixIndex":4,"resourceType":1,"nullified":false,
        "alphas":null,"trunkedAlphas":{"alpha6":"TRK"}}]})"},
    {"RequestDescriptionChange extended", [](auto& c) { c.RequestDescriptionChange("Studio A", 3, 0, 0, true); },
     R"({"messageType":48,"resource":[{"resourceIndex":3,"matrixIndex":0,"resourceType":0,"nullified":false,
        "alphas":null,"trunkedAlphas":null,"descriptionEx":"Studio A"}]})"},
    {"RequestGlobalDuplicateAlphaCheck", [](auto& c) { c.RequestGlobalDuplicateAlphaCheck(); }, R"({"messageType":106})"},
    {"ImportExcel", [](auto& c) { c.ImportExcel(QByteArray("PK\x03\x04", 4), true, false); },
     R"({"messageType":18,"fileContents":"UEsDBA==","forceASCIIToUppercase":true,"forceUnicodeToUppercase":false})"},

    // Pending changes.
    {"ApplyAllChanges", [](auto& c) { c.ApplyAllChanges(); }, R"({"messageType":27,"type":0})"},
    {"ApplyChanges empty", [](auto& c) { c.ApplyChanges(BrimbleAPI::ResourceType::PointToPoint, {}); },
     R"({"messageType":27,"type":2})"},
    {"ApplyChanges party lines 0 and 5", [](auto& c) { c.ApplyChanges(BrimbleAPI::ResourceType::PartyLine, {0, 5}); },
     R"({"messageType":27,"type":2,"resource":[{"matrixIndex":0,"resourceType":1,"resourceIndex":0},
        {"matrixIndex":0,"resourceType":1,"resourceIndex":5}]})"},
    {"ClearIFBSpecialListChanges", [](auto& c) { c.ClearIFBSpecialListChanges({7}); },
     R"({"messageType":27,"type":3,"resource":[{"matrixIndex":0,"resourceType":14,"resourceIndex":7}]})"},
    {"ClearOutputGainChanges", [](auto& c) { c.ClearOutputGainChanges({2}); },
     R"({"messageType":27,"type":7,"resource":[{"matrixIndex":0,"resourceType":0,"resourceIndex":2}]})"},
    {"ClearFrameMappingChanges", [](auto& c) { c.ClearFrameMappingChanges(); }, R"({"messageType":27,"type":15})"},

    // Files.
    {"OpenFileRequest", [](auto& c) { c.OpenFileRequest("show.cfg", QByteArray("abc")); },
     R"({"messageType":103,"fileName":"show.cfg","data":"YWJj","requestId":0})"},
    {"SaveFileRequest", [](auto& c) { c.SaveFileRequest(QStringLiteral("a.korb")); }, R"({"messageType":108,"requestId":0})"},
    {"MergeFileRequest", [](auto& c) { c.MergeFileRequest("b.cfg", QByteArray("abc"), true); },
     R"({"messageType":110,"fileName":"b.cfg","data":"YWJj","forceMerge":true,"requestId":0})"},

    // Lists.
    {"RequestPartyLines", [](auto& c) { c.RequestPartyLines(); }, R"({"messageType":52,"requestType":1,"requestId":-1})"},
    {"RequestIFBs", [](auto& c) { c.RequestIFBs(); }, R"({"messageType":54,"requestType":1,"requestId":0})"},
    {"RequestIFBSpecialLists", [](auto& c) { c.RequestIFBSpecialLists(); }, R"({"messageType":56,"requestType":1,"requestId":0})"},
    {"RequestPartyLine", [](auto& c) { c.RequestPartyLine(3, 2); },
     R"({"messageType":52,"requestType":0,"index":3,"requestId":2})"},
    {"RequestAssignmentGroup", [](auto& c) { c.RequestAssignmentGroup(1, 9); },
     R"({"messageType":81,"requestType":0,"index":1,"requestId":9})"},
    {"Unsubscribe", [](auto& c) { c.Unsubscribe(4, BrimbleAPI::UnsubscribeType(1)); },
     R"({"messageType":17,"index":4,"type":1})"},
    {"Unsubscribe invalid sends nothing", [](auto& c) { c.Unsubscribe(4, BrimbleAPI::UnsubscribeType(255)); }, nullptr},

    // Members.
    {"RequestPartyLineAdd", [](auto& c) { c.RequestPartyLineAdd(2, 6); },
     R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":6,"member":true,"pll":true}]}})"},
    {"RequestPartyLineRemove", [](auto& c) { c.RequestPartyLineRemove(2, 6); },
     R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":6,"member":false}]}})"},
    {"RequestPartyLineIsTalker", [](auto& c) { c.RequestPartyLineIsTalker(2, 6, false); },
     R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":6,"member":true,"plt":false}]}})"},
    {"ClearIFB", [](auto& c) { c.ClearIFB(0); },
     R"({"messageType":67,"ifb":{"index":0,"inputPort":-1,"outputPort":-1,"listenPort":-1,"dimLevel":255}})"},
    {"RequestIFBOutGain", [](auto& c) { c.RequestIFBOutGain(1, -3); },
     R"({"messageType":67,"ifb":{"index":1,"outputGain":-3}})"},
    {"RequestIfbSpecialListAdd", [](auto& c) { c.RequestIfbSpecialListAdd(1, 4); },
     R"({"messageType":79,"specialMember":{"index":1,"ifbml":[{"index":4,"member":true}]}})"},
    {"RequestIfbSpecialListListenSource", [](auto& c) { c.RequestIfbSpecialListListenSource(1, 8); },
     R"({"messageType":79,"specialMember":{"index":1,"listenSourceIndex":8}})"},
    {"RequestModifySpecialListMember", [](auto& c) { c.RequestModifySpecialListMember(2, 5, true); },
     R"({"messageType":77,"slml":{"index":2,"portMembers":[{"index":5,"member":true}]}})"},
    {"RequestSpecialListRelayAssignment",
     [](auto& c) { c.RequestSpecialListRelayAssignment(2, 1, assignment(3, 1, BrimbleAPI::ResourceType::Relay, 7)); },
     R"({"messageType":77,"slml":{"index":2,"relays":[{"index":1,"relayMatrixIndex":1,"relayResourceType":4,"relayResourceIndex":7}]}})"},
    {"RequestModifyAssignmentGroupMember state true", [](auto& c) { c.RequestModifyAssignmentGroupMember(1, 0, 2, 4, true); },
     R"({"messageType":84,"assignmentGroup":{"index":1,"memberList":[{"matrixIndex":0,"resourceType":2,"resourceIndex":4,"delete":false}]}})"},
    {"RequestModifyAssignmentGroupMember state false", [](auto& c) { c.RequestModifyAssignmentGroupMember(1, 0, 2, 4, false); },
     R"({"messageType":84,"assignmentGroup":{"index":1,"memberList":[{"matrixIndex":0,"resourceType":2,"resourceIndex":4,"delete":true}]}})"},
    {"RequestMembersOnlyChange", [](auto& c) { c.RequestMembersOnlyChange(true, 3); },
     R"({"messageType":84,"assignmentGroup":{"index":3,"memberOnlyScrollEnabled":true}})"},

    // Tallies.
    {"RequestLocalTallyChange party line", [](auto& c) { c.RequestLocalTallyChange(true, 2, 1); },
     R"({"messageType":75,"pl":{"index":2,"localTally":{"isEnabled":true,"isSet":true}}})"},
    {"RequestLocalTallyChange IFB sends nothing", [](auto& c) { c.RequestLocalTallyChange(true, 2, 2); }, nullptr},
    {"RequestRemoteTallyChange IFB special list", [](auto& c) { c.RequestRemoteTallyChange(false, 6, 14); },
     R"({"messageType":79,"specialMember":{"index":6,"remoteTally":{"isEnabled":true,"isSet":false}}})"},
    {"RequestRemoteTallyChange IFB", [](auto& c) { c.RequestRemoteTallyChange(true, 6, 2); },
     R"({"messageType":67,"ifb":{"index":6,"remoteTally":{"isEnabled":true,"isSet":true}}})"},
    {"RequestRemoteTallyChange special list sends nothing", [](auto& c) { c.RequestRemoteTallyChange(true, 6, 3); }, nullptr},

    // Frame mapping.
    {"RequestChangeIpAddress frame", [](auto& c) { c.RequestChangeIpAddress(2, "10.1.1.2", false); },
     R"({"messageType":92,"frameMapping":{"frames":[{"frameIndex":2,"frameIP":"10.1.1.2","type":0,"availableConnectionTypes":[],"availableCloudConnectionTypes":[]}]}})"},
    {"RequestChangeIpAddress redundancy frame", [](auto& c) { c.RequestChangeIpAddress(2, "10.1.1.2", true); },
     R"({"messageType":92,"frameMapping":{"redundancyFrames":[{"frameIndex":2,"frameIP":"10.1.1.2"}]}})"},
    {"RequestChangeGuardMap", [](auto& c) { c.RequestChangeGuardMap(1, 5); },
     R"({"messageType":92,"frameMapping":{"redundancyFrames":[{"frameIndex":1,"guardBitmap":5}]}})"},
    {"RequestChangeIsBehindNat", [](auto& c) { c.RequestChangeIsBehindNat(true); },
     R"({"messageType":92,"frameMapping":{"isBehindNat":true}})"},
};

// One bridge and one connection serve the whole table, in order.
TEST(ApiClientRequests, EachOperationWritesItsDocument)
{
    TestBridgeServer server;
    ApiClientHarness harness;
    ASSERT_TRUE(harness.connectTo(server));
    for (const RequestCase& c : requestCases) {
        SCOPED_TRACE(c.name);
        c.call(*harness.client);
        if (c.expected == nullptr) {
            // A marker sent after it must be the next frame.
            harness.client->RequestColors();
            EXPECT_EQ(server.nextFrame(5s).value_or("nothing"), "{\"messageType\":100}");
            continue;
        }
        const auto frame = server.nextFrame(5s);
        ASSERT_TRUE(frame) << "nothing sent";
        const QJsonObject expected = parseObject(c.expected);
        ASSERT_FALSE(expected.isEmpty()) << "bad expectation";
        EXPECT_EQ(compact(parseObject(*frame)), compact(expected)) << "sent: " << *frame;
    }
}

} // namespace
