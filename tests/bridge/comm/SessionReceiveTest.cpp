// The receive road: bad datagrams, answer matching, failure counting and the
// answers that ask for more.

#include "CommLogCapture.h"
#include "SessionTestSupport.h"
#include "messages/AlphaMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/SingleByteRequest.h"
#include "messages/SystemCommandMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvelTest;
using CS = OrvelComm::KeltoSession::ConnectionState;
using AS = OrvelComm::KeltoSession::AuthState;
namespace KM = Kelto::Message;
using FT = IntercomDefinitions::FunctionType;

Bytes Frame(uint16_t type, uint16_t number, Bytes body = {})
{
    FrameSpec spec;
    spec.type = type;
    spec.number = number;
    spec.body = std::move(body);
    return BuildFrame(spec);
}

// A name answer cut inside its range header: unlike the answers that older
// firmware may send short, it can't be read.
Bytes TruncatedAnswer(uint16_t number) { return Frame(9, number, {0x01, 0x00}); }

TEST(SessionReceive, BadDatagramsAreLoggedAndDropped)
{
    CapturingSession session;
    CommLogCapture log;
    session.UpdateSessionState(CS::Connected);
    const std::vector<Bytes> bad = {
        {0x01, 0x02, 0x03},       // no frame at all
        {0xD5, 0x00},             // a frame start and nothing else
        Frame(1023, 1), // a type without a class
    };
    for (const Bytes& datagram : bad) {
        session.Feed(datagram);
    }
    EXPECT_EQ(3u, log.Count("ProcessReceivedData: Unable to parse message ("));
    session.Feed(TruncatedAnswer(1));
    EXPECT_EQ(1u, log.Count("Deserialization failed for "));
    EXPECT_EQ(CS::Connected, session.GetSessionState());
    EXPECT_TRUE(session.Copy().Received().empty());
}

TEST(SessionReceive, FiveFailuresInARowResetTheSession)
{
    CapturingSession session;
    CommLogCapture log;
    session.UpdateSessionState(CS::Connected);
    for (int i = 0; i < 4; ++i) {
        session.Feed(TruncatedAnswer(1));
    }
    session.Feed(Frame(4, 1)); // a good answer resets the count
    for (int i = 0; i < 4; ++i) {
        session.Feed(TruncatedAnswer(1));
    }
    EXPECT_EQ(CS::Connected, session.GetSessionState());
    session.Feed(TruncatedAnswer(1));
    EXPECT_EQ(1u, log.Count("Deserialization failure count reached. Resetting session..."));
    EXPECT_EQ(CS::Disconnected, session.GetSessionState());
}

TEST(SessionReceive, ANakedAnswerIsNotDispatchedAndItsRequestNotResent)
{
    CapturingSession session;
    CommLogCapture log;
    session.Enqueue(std::make_unique<KM::IPParametersRequest>());
    session.ProcessMessageQueue();
    ASSERT_EQ(1u, session.GetSentCount());
    session.Answer(220, Bodies::IPParameters(), true);
    EXPECT_EQ(0u, session.GetSentCount());
    EXPECT_EQ(1u, log.Count("Deserialization failed for "));
    EXPECT_FALSE(session.Copy().partnerIPSet.load());
}

TEST(SessionReceive, AnUnsolicitedAnswerIsStillProcessed)
{
    CapturingSession session;
    CommLogCapture log;
    session.Feed(Frame(220, 0x2A, Bodies::IPParameters()));
    EXPECT_EQ(1u, log.Count("Unable to find request message for IP_PARAMS_RQST"));
    EXPECT_EQ(1u, log.Count("MessageNumber=002a"));
    EXPECT_TRUE(session.Copy().partnerIPSet.load());
}

// The matrix numbers its own messages: one that carries the number of an
// older unanswered request but another type is not that request's answer.
// Close to the next number the number alone still pairs them.
TEST(SessionReceive, AnOlderRequestIsOnlyAnsweredByItsOwnType)
{
    CapturingSession session;
    session.Enqueue(std::make_unique<KM::IPParametersRequest>());
    session.ProcessMessageQueue();
    const auto asked = session.LastOf(220);
    for (int i = 0; i < 15; ++i) {
        session.Enqueue(std::make_unique<KM::AbortAll>());
        session.ProcessMessageQueue();
    }
    ASSERT_EQ(16u, session.GetSentCount());
    CommLogCapture log;
    session.Feed(Frame(4, asked.number));
    EXPECT_EQ(1u, log.Count("Unable to find request message for "));
    EXPECT_EQ(16u, session.GetSentCount());
    session.Feed(AnswerTo(asked, Bodies::IPParameters()));
    EXPECT_EQ(15u, session.GetSentCount());
    EXPECT_EQ(1u, log.Count("Unable to find request message for "));

    const auto recent = session.LastOf(4);
    session.Feed(Frame(220, recent.number, Bodies::IPParameters()));
    EXPECT_EQ(14u, session.GetSentCount());
}

TEST(SessionReceive, IdentityAnswerAsksForWhatIsMissing)
{
    CapturingSession session;
    session.UpdateSessionState(CS::IdentifyWait);
    session.Enqueue(std::make_unique<KM::SingleByteRequest>(KM::SingleByteRequest::IDRequest));
    session.ProcessMessageQueue();
    // First contact: capabilities, partner address, names and the login
    // probe; nothing that needs a login yet.
    session.Answer(219, Bodies::Identity(173, 0));
    session.ClearSent();
    while (session.ProcessMessageQueue()) {
    }
    EXPECT_EQ((std::vector<uint16_t>{93, 220, 9, 9, 47}), session.SentTypes());

    // An identity answer to the old request that offers the new one asks for it.
    session.ClearSent();
    session.Copy().anyCapability = true;
    session.Copy().partnerIPSet = true;
    session.Feed(Frame(219, 0x300, {158, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    while (session.ProcessMessageQueue()) {
    }
    EXPECT_EQ((std::vector<uint16_t>{93, 219}), session.SentTypes());
}

TEST(SessionReceive, DisconnectAnswerQueuesNothing)
{
    CapturingSession session;
    session.UpdateSessionState(CS::Uninitialized);
    session.Feed(Frame(219, 5, {26}));
    EXPECT_EQ(0u, session.GetQueueLength());
}

TEST(SessionReceive, MatrixNameRequestsPerAlphaSize)
{
    CapturingSession session;
    session.Copy().SetAlphaSizes({IntercomDefinitions::AlphaSize::Four, IntercomDefinitions::AlphaSize::Eight});
    OrvelComm::MessageList requests;
    session.GenerateMatrixAlphaRequests(requests);
    ASSERT_EQ(8u, requests.size());
    std::vector<uint16_t> starts;
    for (const auto& request : requests) {
        starts.push_back(static_cast<KM::AlphaRequest&>(*request).GetRangeStart());
    }
    EXPECT_EQ((std::vector<uint16_t>{0, 144, 0, 48, 96, 144, 192, 240}), starts);
}

TEST(SessionReceive, AlphaChunksFollowOneAnother)
{
    CapturingSession session;
    CommLogCapture log;
    auto request = std::make_unique<KM::AlphaRequest>(uint8_t{3}, FT::Port, IntercomDefinitions::AlphaSize::Four);
    request->CalculateRange(0, 0xFFFF);
    request->SetRequestNextRange(true);
    session.Enqueue(std::move(request));
    session.ProcessMessageQueue();
    // 200 available: the second chunk starts at 144; the answer to it ends the chain.
    Bytes body;
    Bodies::U16(body, 200);
    session.Answer(9, body);
    ASSERT_TRUE(session.ProcessMessageQueue());
    EXPECT_EQ(1u, log.Count("ProcessAlphaRequest: Requesting next chunk. StartIndex=144, EndIndex=288"));
    session.Answer(9, body);
    EXPECT_FALSE(session.ProcessMessageQueue());
}

TEST(SessionReceive, PortDeviceComingUpAsksForItsVersion)
{
    CapturingSession session;
    auto status = std::make_unique<KM::MachineStatusRequest>();
    status->SetMachineType(Kelto::MachineDefinitions::MachineType::PortDevice);
    status->SetRange(3, 2);
    session.Enqueue(std::move(status));
    session.ProcessMessageQueue();
    session.ClearSent();
    session.Answer(35, {0x80, 0x00});
    ASSERT_TRUE(session.ProcessMessageQueue());
    EXPECT_EQ((std::vector<uint16_t>{static_cast<uint16_t>(Kelto::KeltoProtocol::MessageType::MACH_VER_RQST)}),
              session.SentTypes());
}

} // namespace
