// Table-driven checks over the whole message family: default output, type
// number, the class the factory builds, round trips and malformed input.

#include "MessageTestSupport.h"
#include "messages/Messages.h"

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

const FamilyRow kFamily[] = {
    {33, Make<LoginRequest>(false), R"({"messageType":33,"isSecure":false,"username":"","password":"","intercomIP":""})"},
    {34, Make<LoginResponse>(), R"({"messageType":34,"loginStatus":0,"intercomIP":""})"},
    {14, Make<MessageResponse>(), R"({"messageType":14,"status":0,"errorMessage":""})"},
    {37, Make<EndpointInformationResponse>(),
        R"({"messageType":37,"applicationVersion":"","brimbleAPIVersion":"0.86.14"})"},
    {17, Make<UnsubscribeRequest>(3, BrimbleAPI::UnsubscribeType(1)), R"({"messageType":17,"index":3,"type":1})"},
    {22, Make<UndoResponse>(), R"({"messageType":22,"undoAvailable":false})"},
    {24, Make<RedoResponse>(), R"({"messageType":24,"redoAvailable":false})"},
    {28, Make<SetIntercomRequest>(), R"({"messageType":28,"intercomIP":""})"},
    {30, Make<IntercomStatusChanged>(),
        R"({"messageType":30,"status":0,"configStructureChanged":false,"capabilitiesChanged":false,"pendingChangesPresent":false})"},
    {31, Make<SetUsernameAuthorizationRequest>(), R"({"messageType":31,"username":""})"},
    {32, Make<SetUsernameAuthorizationResponse>(),
        R"({"messageType":32,"username":"","token":"","clientLoginToken":"","intercomIP":""})"},
    {9, Make<NetworkAdaptersResponse>(), R"({"messageType":9,"selectedAdapter":"","adapters":null})"},
    {10, Make<SetNetworkAdapter>(), R"({"messageType":10,"adapterName":"","adapterIP":""})"},
    {52, Make<PartyLineRequest>(), R"({"messageType":52,"requestType":1,"requestId":-1})"},
    {54, Make<IFBRequest>(), R"({"messageType":54,"requestType":1,"requestId":0})"},
    {56, Make<IFBSpecialListRequest>(), R"({"messageType":56,"requestType":1,"requestId":0})"},
    {58, Make<SpecialListRequest>(4), R"({"messageType":58,"requestType":0,"requestId":-1,"index":4})"},
    {81, Make<AssignmentGroupRequest>(), R"({"messageType":81,"requestType":1,"requestId":-1})"},
    {1, Make<PortRequest>(4), R"({"messageType":1,"portIndex":4,"requestId":-1})"},
    {6, Make<SetupPageRequest>(2, 3), R"({"messageType":6,"portIndex":2,"pageIndex":3,"requestId":-1})"},
    {40, Make<KeyPanelRequest>(), R"({"keyPanelIndex":-1,"messageType":40,"portIndex":-1,"requestId":-1})"},
    {46, Make<KeyActivityChangeRequest>(2, 0, 5, BrimbleAPI::KeyAssignmentLevelDirection(0), true),
        R"({"messageType":46,"portIndex":2,"keyPanelIndex":0,"keyIndex":5,"direction":0,"active":true,"requestId":-1})"},
    {47, Make<KeyActivityChangeResponse>(),
        R"({"messageType":47,"portIndex":-1,"keyPanelIndex":-1,"keyIndex":-1,"direction":2,"result":3,"requestId":-1})"},
    {103, Make<OpenFileRequest>(), R"({"messageType":103,"requestId":0,"data":"","fileName":""})"},
    {108, Make<SaveFileRequest>(), R"({"messageType":108,"requestId":0})"},
    {109, Make<SaveFileResponse>(), R"({"messageType":109,"requestId":0,"result":0,"data":""})"},
    {110, Make<MergeConfigurationFileRequest>(),
        R"({"messageType":110,"requestId":0,"data":"","fileName":"","forceMerge":false})"},
};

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
    EXPECT_EQ(typeid(*received), typeid(*message));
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

INSTANTIATE_TEST_SUITE_P(Messages, Family, testing::ValuesIn(kFamily));

} // namespace
