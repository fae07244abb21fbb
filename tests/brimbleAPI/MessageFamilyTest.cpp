// Table-driven checks over the whole message family: default output, type
// number, the class the factory builds, round trips and malformed input.

#include "MessageTestSupport.h"
#include "messages/MessageText.h"
#include "messages/Messages.h"
#include "utilities/CompactJson.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace BrimbleMessages;
using namespace MessageTest;
using BrimbleAPI::MessageTypes;

namespace {

struct FamilyRow {
    int type;
    std::function<std::shared_ptr<ZorvanMessage>()> make; // as a sender builds it
    const char* defaults;                                  // what it writes
};

std::ostream& operator<<(std::ostream& os, const FamilyRow& row)
{
    return os << static_cast<MessageTypes>(row.type);
}

template <class M, class... A>
std::function<std::shared_ptr<ZorvanMessage>()> Make(A... args)
{
    return [=] { return std::make_shared<M>(args...); };
}

constexpr const char* kStatistics = R"("changeStatistics":{"nameEditorChangeCount":0,"pendingChangeCount":0})";

std::string WithStatistics(const std::string& rest)
{
    return "{" + std::string(kStatistics) + "," + rest + "}";
}

const char* Keep(const std::string& text)
{
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.push_back(std::make_unique<std::string>(text));
    return kept.back()->c_str();
}

const std::string kPreview =
    R"({"deviceType":0,"frameCount":-1,"inputAlphasEnabled":false,"intercomDescription":"","intercomName":"",)"
    R"("ipAddress":"","isAutotableSupported":false,"isCallKeyAssignmentSupported":false,)"
    R"("isIntercomNameChangeSupported":false,"isLeaveListenActiveSupported":false,"isPPLIKeyAssignmentSupported":false,)"
    R"("isPPLKeyAssignmentSupported":false,"isStageAnnounceSupported":false,"isTrunkingActive":false,)"
    R"("isUnicodeSupported":false,"keyCountPerPage":-1,"partnerIp":"","portCount":-1,"resourceCounts":null,)"
    R"("talkLayerCount":-1,"uses32CharacterUnicodeDescriptions":false,"usesSecondaryDescriptions":false})";
const std::string kConfiguration =
    R"({"frameMapping":null,"options":null,"resourceCounts":null,"statistics":{"currentAllocated":0,)"
    R"("currentPoolSize":0,"flashAvailable":0,"flashUsage":0,"newPoolSize":0,"ramAvailable":0,"ramUsage":0}})";

// One row per message class: the class as its sender constructs it and what it writes.
const std::vector<FamilyRow>& FamilyRows()
{
    using BrimbleAPI::ChangeType;
    static const std::vector<FamilyRow> rows = {
        // login, status, endpoint, unsubscribe, undo and redo
        {33, Make<LoginRequest>(false), R"({"messageType":33,"isSecure":false,"username":"","password":"","intercomIP":""})"},
        {34, Make<LoginResponse>(), R"({"messageType":34,"loginStatus":0,"intercomIP":""})"},
        {14, Make<MessageResponse>(), R"({"messageType":14,"status":0,"errorMessage":""})"},
        {37, Make<EndpointInformationResponse>(),
            R"({"messageType":37,"applicationVersion":"","brimbleAPIVersion":"0.86.14"})"},
        {17, Make<UnsubscribeRequest>(3, BrimbleAPI::UnsubscribeType(1)), R"({"messageType":17,"index":3,"type":1})"},
        {22, Make<UndoResponse>(), R"({"messageType":22,"undoAvailable":false})"},
        {24, Make<RedoResponse>(), R"({"messageType":24,"redoAvailable":false})"},
        // intercom connection, discovery and adapters
        {9, Make<NetworkAdaptersResponse>(), R"({"messageType":9,"selectedAdapter":"","adapters":null})"},
        {10, Make<SetNetworkAdapter>(), R"({"messageType":10,"adapterName":"","adapterIP":""})"},
        {12, Make<IntercomQueryResponse>(), R"({"messageType":12})"},
        {28, Make<SetIntercomRequest>(), R"({"messageType":28,"intercomIP":""})"},
        {29, Make<SetIntercomResponse>(), Keep(R"({"messageType":29,"status":0,"data":)" + kPreview + "}")},
        {30, Make<IntercomStatusChanged>(),
            R"({"messageType":30,"status":0,"configStructureChanged":false,"capabilitiesChanged":false,"pendingChangesPresent":false})"},
        {31, Make<SetUsernameAuthorizationRequest>(), R"({"messageType":31,"username":""})"},
        {32, Make<SetUsernameAuthorizationResponse>(),
            R"({"messageType":32,"username":"","token":"","clientLoginToken":"","intercomIP":""})"},
        // files
        {103, Make<OpenFileRequest>(), R"({"messageType":103,"requestId":0,"data":"","fileName":""})"},
        {104, Make<OpenFileResponse>(),
            Keep(R"({"messageType":104,"requestId":0,"transferRequestResult":0,"data":)" + kPreview + "}")},
        {108, Make<SaveFileRequest>(), R"({"messageType":108,"requestId":0})"},
        {109, Make<SaveFileResponse>(), R"({"messageType":109,"requestId":0,"result":0,"data":""})"},
        {110, Make<MergeConfigurationFileRequest>(),
            R"({"messageType":110,"requestId":0,"data":"","fileName":"","forceMerge":false})"},
        {111, Make<MergeConfigurationFileResponse>(), Keep(WithStatistics(R"("messageType":111,"requestId":0,"result":0)"))},
        // configuration and intercom name
        {65, Make<ConfigurationResponse>(), Keep(R"({"messageType":65,"intercomConfiguration":)" + kConfiguration + "}")},
        {66, Make<ConfigurationUpdate>(), Keep(R"({"messageType":66,"intercomConfiguration":)" + kConfiguration + "}")},
        {69, Make<ConfigurationChangeRequest>(),
            Keep(R"({"messageType":69,"intercomConfiguration":)" + kConfiguration + "}")},
        {70, Make<ConfigurationChangeResponse>(),
            Keep(R"({"messageType":70,"result":5,"intercomConfiguration":)" + kConfiguration + "}")},
        {72, Make<IntercomNameResponse>(), R"({"messageType":72,"alphas":null})"},
        {73, Make<IntercomNameChangeRequest>(), R"({"messageType":73,"alphas":null})"},
        {74, Make<IntercomNameChangeResponse>(), R"({"messageType":74,"alphas":null,"result":5})"},
        // apply, clear and preview
        {26, Make<PreviewChangesResponse>(), R"({"messageType":26,"changes":null})"},
        {27, Make<ChangeRequest>(ChangeType(0)), R"({"messageType":27,"type":0})"},
        {43, Make<ChangeResponse>(ChangeType(3)), Keep(WithStatistics(R"("messageType":43,"status":0,"type":3)"))},
        // colours
        {101, Make<ColorResponse>(), R"({"messageType":101,"intercomColors":{"systemColors":null}})"},
        {102, Make<ColorUpdate>(), R"({"messageType":102,"intercomColors":{"systemColors":null}})"},
        // frame mapping, licensing and port allocation
        {87, Make<PortAllocationTableResponse>(Data::FrameMapping()), R"({"messageType":87,"frameMapping":null})"},
        {88, Make<PortAllocationChangeRequest>(), R"({"messageType":88,"frameMapping":null})"},
        {89, Make<PortAllocationChangeResponse>(), R"({"messageType":89,"frameMapping":null,"result":6})"},
        {91, Make<FrameMappingResponse>(), R"({"messageType":91,"frameMapping":null,"result":6})"},
        {92, Make<FrameMappingChangeRequest>(), R"({"messageType":92,"frameMapping":null})"},
        {93, Make<FrameMappingChangeResponse>(), R"({"messageType":93,"frameMapping":null,"result":6})"},
        {94, Make<FrameMappingUpdate>(), R"({"messageType":94,"frameMapping":null})"},
        {96, Make<FrameLicensingResponse>(Data::FrameMapping()), R"({"messageType":96,"frameMapping":null})"},
        // keys
        {15, Make<KeyChangeRequest>(std::vector<Data::KeyChange>{}), R"({"messageType":15,"force":false})"},
        {16, Make<KeyChangeResponse>(), R"({"messageType":16,"result":13,"pendingChangeCount":-1,"warning":0})"},
        {5, Make<KeyUpdate>(), R"({"messageType":5,"portIndex":-1,"pageIndex":-1,"key":{"keyIndex":-1}})"},
        {46, Make<KeyActivityChangeRequest>(2, 0, 5, BrimbleAPI::KeyAssignmentLevelDirection(0), true),
            R"({"messageType":46,"portIndex":2,"keyPanelIndex":0,"keyIndex":5,"direction":0,"active":true,"requestId":-1})"},
        {47, Make<KeyActivityChangeResponse>(),
            R"({"messageType":47,"portIndex":-1,"keyPanelIndex":-1,"keyIndex":-1,"direction":2,"result":3,"requestId":-1})"},
        // resources and matrices
        {2, Make<ResourceListResponse>(), R"({"messageType":2})"},
        {48, Make<ResourceChangeRequest>(), R"({"messageType":48})"},
        {105, Make<ResourceResetRequest>(), R"({"messageType":105})"},
        {4, Make<ResourceUpdate>(),
            R"({"messageType":4,"resourceUpdate":{"alphas":null,"matrixIndex":-1,"nullified":false,"resourceIndex":-1,"resourceType":255,"trunkedAlphas":null}})"},
        {39, Make<MatrixListResponse>(), R"({"messageType":39})"},
        {45, Make<MatrixResourceUpdate>(), R"({"messageType":45,"matrix":{"alphas":null,"matrixIndex":0}})"},
        {49, Make<ResourceChangeResponse>(), Keep(WithStatistics(R"("messageType":49,"result":4)"))},
        // duplicate names and Excel
        {106, Make<DuplicateAlphaCheckRequest>(), R"({"messageType":106})"},
        {107, Make<DuplicateAlphaCheckResponse>(), R"({"messageType":107})"},
        {18, Make<ImportExcelRequest>(),
            R"({"messageType":18,"fileContents":"","forceASCIIToUppercase":false,"forceUnicodeToUppercase":false})"},
        {19, Make<ExportExcelResponse>(), R"({"messageType":19,"result":0,"fileName":"","fileContents":""})"},
        {20, Make<ExportExcelRequest>(), R"({"messageType":20})"},
        // ports, keypanels, setup pages and firmware
        {1, Make<PortRequest>(4), R"({"messageType":1,"portIndex":4,"requestId":-1})"},
        {3, Make<PortResponse>(5), R"({"messageType":3,"port":{"portIndex":5},"pendingPortChangeCount":-1,"responseId":-1})"},
        {6, Make<SetupPageRequest>(2, 3), R"({"messageType":6,"portIndex":2,"pageIndex":3,"requestId":-1})"},
        {7, Make<SetupPageResponse>(2, 3), R"({"messageType":7,"portIndex":2,"responseId":-1,"setupPageIndex":3})"},
        {40, Make<KeyPanelRequest>(), R"({"keyPanelIndex":-1,"messageType":40,"portIndex":-1,"requestId":-1})"},
        {41, Make<KeyPanelResponse>(), R"({"messageType":41,"keyPanel":{"keyPanelIndex":-1,"portIndex":-1},"responseId":-1})"},
        {42, Make<KeyPanelUpdate>(), R"({"messageType":42,"keyPanel":{"keyPanelIndex":-1,"portIndex":-1}})"},
        {44, Make<PortUpdate>(7), R"({"messageType":44,"port":{"portIndex":7}})"},
        {50, Make<PortChangeRequest>(), R"({"messageType":50,"port":{"portIndex":0}})"},
        {51, Make<PortChangeResponse>(static_cast<const PortChangeRequest*>(nullptr)),
            Keep(WithStatistics(R"("messageType":51,"port":{"portIndex":0},"result":0)"))},
        {98, Make<KeyPanelFirmwareResponse>(), R"({"messageType":98})"},
        {99, Make<KeyPanelFirmwareUpdate>(Data::Port(2)), R"({"messageType":99,"port":{"portIndex":2}})"},
        // lists
        {52, Make<PartyLineRequest>(), R"({"messageType":52,"requestType":1,"requestId":-1})"},
        {53, Make<PartyLineResponse>(), R"({"messageType":53,"responseId":-1})"},
        {62, Make<PartyLineUpdate>(), R"({"messageType":62,"pl":{"index":0}})"},
        {75, Make<PartyLineChangeRequest>(), R"({"messageType":75,"pl":{"index":0}})"},
        {76, Make<PartyLineChangeResponse>(), Keep(WithStatistics(R"("messageType":76,"result":0,"pl":{"index":0})"))},
        {54, Make<IFBRequest>(), R"({"messageType":54,"requestType":1,"requestId":0})"},
        {55, Make<IFBResponse>(), R"({"messageType":55,"responseId":0})"},
        {63, Make<IFBUpdate>(), R"({"messageType":63,"ifb":{"index":-1}})"},
        {67, Make<IFBChangeRequest>(), R"({"messageType":67,"ifb":{"index":-1}})"},
        {68, Make<IFBChangeResponse>(),
            Keep(WithStatistics(
                R"("messageType":68,"result":0,"ifb":{"index":-1},"pendingOutputPortChangeCount":0,"pendingOutputPortGainChangeCount":0)"))},
        {56, Make<IFBSpecialListRequest>(), R"({"messageType":56,"requestType":1,"requestId":0})"},
        {57, Make<IFBSpecialListResponse>(), R"({"messageType":57,"responseId":0})"},
        {61, Make<IFBSpecialListUpdate>(), R"({"messageType":61,"specialMember":{"index":-1}})"},
        {79, Make<IFBSpecialListChangeRequest>(), R"({"messageType":79,"specialMember":{"index":-1}})"},
        {80, Make<IFBSpecialListChangeResponse>(),
            Keep(WithStatistics(R"("messageType":80,"result":0,"specialMember":{"index":-1})"))},
        {58, Make<SpecialListRequest>(4), R"({"messageType":58,"requestType":0,"requestId":-1,"index":4})"},
        {59, Make<SpecialListResponse>(), R"({"messageType":59,"responseId":-1})"},
        {60, Make<SpecialListUpdate>(), R"({"messageType":60,"slml":{"index":-1}})"},
        {77, Make<SpecialListChangeRequest>(), R"({"messageType":77,"slml":{"index":-1}})"},
        {78, Make<SpecialListChangeResponse>(), Keep(WithStatistics(R"("messageType":78,"result":0,"slml":{"index":-1})"))},
        {81, Make<AssignmentGroupRequest>(), R"({"messageType":81,"requestType":1,"requestId":-1})"},
        {82, Make<AssignmentGroupResponse>(9), R"({"messageType":82,"requestType":2,"requestId":9})"},
        {83, Make<AssignmentGroupUpdate>(), R"({"messageType":83,"assignmentGroup":{"index":-1}})"},
        {84, Make<AssignmentGroupChangeRequest>(), R"({"messageType":84,"assignmentGroup":{"index":-1}})"},
        {85, Make<AssignmentGroupChangeResponse>(),
            Keep(WithStatistics(R"("messageType":85,"result":0,"assignmentGroup":{"index":-1})"))},
    };
    return rows;
}

class Family : public testing::TestWithParam<FamilyRow> {};

TEST_P(Family, DefaultsTypeAndClass)
{
    const FamilyRow& row = GetParam();
    const auto message = row.make();
    EXPECT_EQ(message->GetMessageType(), row.type);
    EXPECT_EQ(Write(*message), Normal(row.defaults));
    // Serialising again, as for a second receiver, gives the same text.
    EXPECT_EQ(Write(*message), Normal(row.defaults));

    const auto received = FromText(row.defaults);
    ASSERT_NE(received, nullptr);
    const ZorvanMessage& receivedMessage = *received;
    const ZorvanMessage& sentMessage = *message;
    EXPECT_EQ(typeid(receivedMessage), typeid(sentMessage));
    EXPECT_EQ(received->GetMessageType(), row.type);
}

TEST_P(Family, RoundTripThroughTheFactory)
{
    const FamilyRow& row = GetParam();
    const std::string sent = Write(*row.make());
    const auto received = FromText(sent);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(Write(*received), sent);
}

// The text written straight from the field lists is the text of the document,
// for the message as its sender builds it and as the factory reads it back.
TEST_P(Family, CompactTextMatchesTheDocument)
{
    const FamilyRow& row = GetParam();
    const auto sent = row.make();
    const std::string streamed = ToCompactJson(*sent);
    EXPECT_EQ(streamed, Write(*sent));
    EXPECT_EQ(streamed, BrimbleUtilities::ToCompactJson(*sent->Serialize()));
    const auto received = FromText(row.defaults);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(ToCompactJson(*received), Write(*received));
}

INSTANTIATE_TEST_SUITE_P(Messages, Family, testing::ValuesIn(FamilyRows()));

// Every row of the type table that has a class of its own is in the family
// table, and every bare row builds a plain envelope.
TEST(FamilyTable, CoversEveryMessageClass)
{
    struct Row {
        int type;
        bool bare;
    };
    const Row table[] = {
#define ORVEL_API_MESSAGE(value, name, cls) {value, std::string(#cls) == "ZorvanMessage"},
#include "messages/MessageTypes.def"
#undef ORVEL_API_MESSAGE
    };
    for (const Row& row : table) {
        const auto message = FromText("{\"messageType\":" + std::to_string(row.type) + "}");
        ASSERT_NE(message, nullptr) << row.type;
        const ZorvanMessage& built = *message;
        if (row.bare) {
            EXPECT_EQ(typeid(built), typeid(ZorvanMessage)) << row.type;
            continue;
        }
        EXPECT_NE(typeid(built), typeid(ZorvanMessage)) << row.type;
        bool listed = false;
        for (const FamilyRow& family : FamilyRows())
            listed = listed || family.type == row.type;
        EXPECT_TRUE(listed) << static_cast<MessageTypes>(row.type) << " has no row in the family table";
    }
}

} // namespace
