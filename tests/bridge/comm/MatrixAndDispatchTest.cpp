#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

#include <string>

using CopyTest::Body;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using OrvelComm::Intercom;

namespace {

using CopyTest::Answer;

// The function and function-list events of a copy, as lines of text.
struct FunctionEvents {
    explicit FunctionEvents(OrvelComm::IntercomConfiguration& configuration)
    {
        lists = configuration.GetFunctionListDataReceived().Subscribe(
            [this](unsigned char matrix, Kelto::Model::FunctionListModel* list) {
                std::string line = "list m" + std::to_string(matrix) + " " +
                                   IntercomDefinitions::GetFunctionTypeString(list->GetFunctionType());
                if (list->GetExpectedCount().IsSet()) {
                    line += " count=" + std::to_string(*list->GetExpectedCount());
                }
                lines.push_back(line);
            });
        functions = configuration.GetFunctionDataReceived().Subscribe(
            [this](unsigned char matrix, Kelto::Model::FunctionModel* function) {
                std::string line = "function m" + std::to_string(matrix) + " " +
                                   IntercomDefinitions::GetFunctionTypeString(function->GetFunctionType()) + " " +
                                   std::to_string(function->GetIndex());
                for (AlphaSize size : {AlphaSize::Four, AlphaSize::Six}) {
                    if (function->GetAlpha(size).IsSet()) {
                        line += " alpha='" + function->GetAlpha(size).GetValue() + "'";
                    }
                    if (function->GetRemoteAlpha(size).IsSet()) {
                        line += " remote='" + function->GetRemoteAlpha(size).GetValue() + "'";
                    }
                }
                if (function->IsLocalScrollable().IsSet()) {
                    line += std::string(" scroll=") + (*function->IsLocalScrollable() ? "L" : "l") +
                            (*function->IsUniversalScrollable() ? "U" : "u") +
                            (*function->IsKeltoScrollable() ? "K" : "k") + (*function->IsTAVScrollable() ? "T" : "t");
                }
                lines.push_back(line);
            });
    }
    std::vector<std::string> lines;
    OrvelComm::IntercomConfiguration::FunctionListEvent::Handle lists;
    OrvelComm::IntercomConfiguration::FunctionEvent::Handle functions;
};

std::unique_ptr<Kelto::KeltoMessage> MatrixNames(uint8_t matrix, uint16_t start, uint16_t available,
                                                 const std::vector<std::string>& names)
{
    Kelto::Message::AlphaRequest request(matrix, FunctionType::MatrixName, AlphaSize::Four);
    request.SetRange(start, static_cast<uint16_t>(names.size()));
    Body body;
    body.U16(available);
    for (const auto& name : names) {
        if (name.empty()) {
            body.U8(0).U8(0).U8(0).U8(0);
        } else {
            body.Text(name, 4);
        }
    }
    return Answer(request, body);
}

} // namespace

TEST(MatrixAndDispatch, MatrixNamesMakeOtherMatricesValid)
{
    Intercom intercom(0x0A000001, 27410);
    auto& configuration = intercom.GetConfig();
    FunctionEvents events(configuration);
    auto answer = MatrixNames(0, 1, 4, {"M1", "M2", ""});
    intercom.HandleReceivedMessage(answer.get());
    EXPECT_EQ(events.lines, (std::vector<std::string>{"list m0 MatrixName count=4",
                                                      "function m0 MatrixName 1 alpha='M1'",
                                                      "function m0 MatrixName 2 alpha='M2'",
                                                      "function m0 MatrixName 3 alpha=''"}));
    EXPECT_TRUE(configuration.IsMatrixValid(1));
    EXPECT_TRUE(configuration.IsMatrixValid(2));
    EXPECT_FALSE(configuration.IsMatrixValid(3));
    EXPECT_TRUE(intercom.GetDataTracker().HasReceivedMessage(Kelto::KeltoProtocol::ALPHA_RQST));

    // Same available count again: no list event.
    events.lines.clear();
    intercom.HandleReceivedMessage(answer.get());
    EXPECT_EQ(events.lines.size(), 3u);
}

TEST(MatrixAndDispatch, AliasesGoToTheirMatrixAndRestrictionsToMatrixZero)
{
    Intercom intercom(0x0A000001, 27410);
    auto& configuration = intercom.GetConfig();
    FunctionEvents events(configuration);

    Kelto::Message::AliasRequest alias(FunctionType::Port, AlphaSize::Four);
    alias.SetMatrixIndex(3);
    alias.SetRange(0, 2);
    auto aliasAnswer = Answer(alias, Body().U16(2).Text("AA", 4).Text("BB", 4));
    intercom.HandleReceivedMessage(aliasAnswer.get());
    EXPECT_FALSE(configuration.IsMatrixValid(3)); // created, not valid
    EXPECT_EQ(configuration.GetMatrixIndexes(), (std::vector<int>{0, 3}));

    Kelto::Message::FunctionRestrictionRequest restriction;
    restriction.SetKeyAssignmentFunctionType(FunctionType::Port);
    restriction.SetRange(5, 1);
    auto restrictionAnswer = Answer(restriction, Body().U8(6));
    intercom.HandleReceivedMessage(restrictionAnswer.get());

    EXPECT_EQ(events.lines, (std::vector<std::string>{"function m3 Port 0 remote='AA'",
                                                      "function m3 Port 1 remote='BB'",
                                                      "function m0 Port 5 scroll=Lukt"}));
    events.lines.clear();
    auto capabilities = CopyTest::CapabilityAnswer({47, 173});
    intercom.HandleReceivedMessage(capabilities.get());
    intercom.HandleReceivedMessage(restrictionAnswer.get());
    EXPECT_EQ(events.lines, (std::vector<std::string>{"function m0 Port 5 scroll=LukT"}));
}

TEST(MatrixAndDispatch, IdentityAnswersThroughTheMirror)
{
    Intercom intercom(0x0A000001, 27410);
    std::vector<std::string> configurationEvents;
    auto handle = intercom.GetConfig().GetIntercomConfigurationReceived().Subscribe(
        [&](Kelto::Model::IntercomConfigurationModel*) { configurationEvents.push_back("configuration"); });

    CopyTest::Identity keepalive;
    keepalive.newID = false;
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(keepalive).get());
    EXPECT_TRUE(configurationEvents.empty());
    EXPECT_EQ(intercom.GetKeyCount(), 0);

    CopyTest::Identity identity;
    identity.frames = 3;
    identity.portsInFrame = {32, 64, 16, 0, 0, 0, 0, 0};
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(identity).get());
    EXPECT_EQ(configurationEvents.size(), 1u);
    EXPECT_EQ(intercom.GetKeyCount(), 16);
    EXPECT_EQ(intercom.GetFunctionCount(0, FunctionType::Port), 64);
    EXPECT_EQ(intercom.GetFunctionCount(4, FunctionType::Port), 0);
    const auto& frames = intercom.GetConfig().GetFrameAndPortMapping();
    EXPECT_EQ(frames.GetFrameCount(), 3u);
    EXPECT_EQ(frames.GetFrame(2).GetStartingPortIndex(), 96);
    EXPECT_EQ(frames.GetPortCount(), 64);

    // An answer type the copy does not handle changes only the tracker.
    Kelto::Message::SingleByteRequest disconnect(Kelto::Message::SingleByteRequest::Disconnect);
    auto other = Answer(disconnect, Body().U8(Kelto::Message::SingleByteRequest::Disconnect));
    intercom.HandleReceivedMessage(other.get());
    EXPECT_EQ(configurationEvents.size(), 1u);
}

TEST(MatrixAndDispatch, StatusEventsFromIdentityAndConnections)
{
    Intercom intercom(0x0A000001, 27410);
    std::vector<std::string> raised;
    auto handle = intercom.GetIntercomStatusReceived().Subscribe([&](const OrvelComm::IntercomStatusModel* status) {
        std::string line = status->active.IsSet() ? (*status->active ? "active" : "standby") : "-";
        for (const auto& session : status->userSessions) {
            line += " " + session.GetUsername() + "@" + std::to_string(session.GetIP() & 0xFF);
        }
        raised.push_back(line);
    });

    CopyTest::Identity keepalive;
    keepalive.newID = false;
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(keepalive).get());

    Body body;
    body.U8(3);
    for (const auto& [user, last] : std::vector<std::pair<std::string, uint8_t>>{{"bob", 9}, {"amy", 7}, {"bob", 2}}) {
        body.Text(user, user.size());
        for (std::size_t pad = user.size(); pad < 24; ++pad) {
            body.U8(0);
        }
        body.U8(0).U16(1).U32(0x0A000000u | last);
    }
    Kelto::Message::ConnectionsRequest request;
    auto connections = Answer(request, body);
    intercom.HandleReceivedMessage(connections.get());
    EXPECT_EQ(raised, (std::vector<std::string>{"active", "- amy@7 bob@2 bob@9"}));
}
