// The request queue, numbering, the sent list and request completion.

#include "CommLogCapture.h"
#include "SessionTestSupport.h"
#include "messages/AlphaMessages.h"
#include "messages/ConnectionMessages.h"
#include "messages/DescriptionMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/KeyAssignmentMessages.h"
#include "messages/KeyLabelMessages.h"
#include "messages/KeypanelMessages.h"
#include "messages/SingleByteRequest.h"
#include "messages/SystemCommandMessages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace OrvelTest;
using CS = OrvelComm::KeltoSession::ConnectionState;
namespace KM = Kelto::Message;
using FT = IntercomDefinitions::FunctionType;

// M has to be named at the call, since it can't be deduced from the arguments. The return turns
// the unique_ptr to M into one to the base class, which is how the queue and the pending changes
// take their messages.
template <typename M, typename... Args>
std::unique_ptr<Kelto::KeltoMessage> Make(Args&&... args)
{
    return std::make_unique<M>(std::forward<Args>(args)...);
}

// Ends at the first call that returns false, which happens on an empty queue. A true result does
// not prove that a datagram went out, as the test for declined requests shows.
void SendAll(CapturingSession& session)
{
    while (session.ProcessMessageQueue()) {
    }
}

// Nothing drains the queue here, so the first Enqueue alone finds it empty and signals. The second
// one and the front insert find a request waiting and stay silent, which gives one log line for
// three inserts. The test matches the session's log text, so both have to change together.
TEST(SessionQueue, WakesTheWorkerOnlyForAnEmptyQueue)
{
    CapturingSession session;
    CommLogCapture log;
    session.Enqueue(Make<KM::AbortAll>(), true, true);
    session.Enqueue(Make<KM::AbortAll>(), true, true);
    session.EnqueueToFront(Make<KM::AbortAll>(), true, true);
    EXPECT_EQ(1u, log.Count("Enqueued messsage: signaling worker thread"));
}

// The list goes ahead of the waiting establish request (218) as one block. Pushing its entries to
// the front one at a time would turn them round and send 46, 56, 4 instead of 4, 56, 46.
TEST(SessionQueue, FrontInsertKeepsItsOrder)
{
    CapturingSession session;
    session.Enqueue(Make<KM::EstablishConnection>());
    OrvelComm::MessageList front;
    front.push_back(Make<KM::AbortAll>());
    front.push_back(Make<KM::ActivateQuery>());
    front.push_back(Make<KM::ExclusiveControlRequest>());
    session.EnqueueToFront(std::move(front));
    SendAll(session);
    EXPECT_EQ((std::vector<uint16_t>{4, 56, 46, 218}), session.SentTypes());
}

// A request that the copy of the matrix rules out must not block the queue: the same call that
// drops it goes on to the next entry.
TEST(SessionQueue, DeclinedRequestsAreDroppedAndTheNextGoesOut)
{
    CapturingSession session;
    session.Copy().SetCount(0, FT::Port, 4);
    session.Copy().pages = 1;
    auto declined = std::make_unique<KM::KeyAssignmentRequestExtended>();
    // With 4 ports the valid numbers are 0 to 3, so 4 is the first one declined. Page 0 exists,
    // which leaves the port as the sole reason.
    declined->SetPortNumber(4);
    declined->SetPageIndex(0);
    session.Enqueue(std::move(declined));
    session.Enqueue(Make<KM::AbortAll>());
    EXPECT_TRUE(session.ProcessMessageQueue());
    EXPECT_EQ((std::vector<uint16_t>{4}), session.SentTypes());

    // The reverse case: port 0 exists, but with one page the index 1 is already past the end. The
    // null message queued after it has to be skipped as well.
    auto onlyDeclined = std::make_unique<KM::KeyLabelRequest>();
    onlyDeclined->SetPortNumber(0);
    onlyDeclined->SetPageIndex(1);
    session.Enqueue(std::move(onlyDeclined));
    session.Enqueue(std::unique_ptr<Kelto::KeltoMessage>());
    // One call uses up both entries. It still returns true because the queue held something; the
    // next call finds it empty and returns false.
    EXPECT_TRUE(session.ProcessMessageQueue());
    EXPECT_EQ(0u, session.GetQueueLength());
    EXPECT_FALSE(session.ProcessMessageQueue());
}

// Numbers run from 0 to 2047. Of 2049 requests the one at index 2047 gets number 2047 and the last
// one starts again at 0.
TEST(SessionQueue, NumbersWrapAfter2047AndResendsKeepTheirNumber)
{
    CapturingSession session;
    for (int i = 0; i < 2049; ++i) {
        session.Enqueue(Make<KM::AbortAll>());
        session.ProcessMessageQueue();
    }
    const auto sent = session.Sent();
    EXPECT_EQ(2047, sent[2047].number);
    EXPECT_EQ(0, sent[2048].number);

    // A resend goes out under the number it already has, and the numbering continues from there:
    // after 7 the next new request gets 8, although the counter stood at 1 before the resend.
    auto resend = std::make_unique<KM::AbortAll>();
    resend->SetMessageNumber(7);
    resend->SetIsResend(true);
    session.Enqueue(std::move(resend));
    session.Enqueue(Make<KM::AbortAll>());
    SendAll(session);
    const auto last = session.Sent();
    EXPECT_EQ(7, last[last.size() - 2].number);
    EXPECT_EQ(8, last.back().number);
}

// Sends each request before queuing the next, so each takes one number in turn. No answer is fed,
// so they stay in the sent list until they fall too far behind.
void SendUnanswered(CapturingSession& session, int count)
{
    for (int i = 0; i < count; ++i) {
        session.Enqueue(Make<KM::AbortAll>());
        session.ProcessMessageQueue();
    }
}

// Distance is counted backwards from the next number and across the wrap. With next number 5, 256
// back is 5 - 256 + 2048 = 1797; that leaves 251 numbers up to 2047 and 5 from 0 to 4, together
// 256.
TEST(SessionQueue, SentListKeepsUnansweredRequestsUpTo256NumbersBehind)
{
    struct Case {
        int sends;
        size_t kept;
    };
    // next number 100: all kept; 300: 44..299; 2053 (next 5, past the wrap):
    // 1797..2047 and 0..4.
    for (const Case c : {Case{100, 100}, Case{300, 256}, Case{2053, 256}}) {
        SCOPED_TRACE(c.sends);
        CapturingSession session;
        SendUnanswered(session, c.sends);
        EXPECT_EQ(c.kept, session.GetSentCount());
    }
}

// A matrix that answers a request only after later requests went out: the
// answer still finds its request and is read with the request's range.
TEST(SessionQueue, ALateAnswerFindsItsRequest)
{
    // "before" moves the number that the request under test will get, and "later" is how many
    // requests follow it before its answer arrives.
    struct Case {
        int before;
        int later;
        bool matched;
    };
    // The request takes the number "before". With 0 and 255 the next number is 256, so the
    // distance is 256 and the request is still there; one more makes it 257 and it is gone. With
    // 2040 and 20 the next number is 13, and 13 + 2048 - 2040 is a distance of 21.
    const Case cases[] = {
        {0, 11, true},
        {0, 200, true},
        {0, 255, true}, // 256 behind the next number: the last one kept
        {0, 256, false},
        {0, 300, false},
        {2040, 20, true}, // sent as 2040, answered once the numbers wrapped to 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + "+" + std::to_string(c.later));
        CapturingSession session;
        SendUnanswered(session, c.before);
        auto request = std::make_unique<KM::AlphaRequest>(uint8_t{2}, FT::SpecialList, IntercomDefinitions::AlphaSize::Four);
        request->CalculateRange(0, 10);
        session.Enqueue(std::move(request));
        session.ProcessMessageQueue();
        // Taken from the sent datagrams because the session assigns the number while sending, and
        // the answer has to carry that same number.
        const auto asked = session.LastOf(9);
        SendUnanswered(session, c.later);

        CommLogCapture log;
        session.Feed(AnswerTo(asked, Bodies::EmptyAlphas()));
        // The empty answer body is the same for any request, so what the tracker records has to
        // come from the matched request. Without a match nothing is recorded and one line is
        // logged.
        EXPECT_EQ(c.matched, session.Copy().GetDataAcquisitionTracker().HasAlphasForFunctionType(2, FT::SpecialList));
        EXPECT_EQ(c.matched ? 0u : 1u, log.Count("Unable to find request message for "));
    }
}

// PopulateRequestProperties fits a request to what the copy knows of the matrix, changing it in
// place. A false result means that the request must not be sent; the queue drops such requests.
TEST(SessionQueue, RequestCompletionFromTheCopy)
{
    CapturingSession session;
    auto& copy = session.Copy();
    copy.SetCount(0, FT::Port, 8);
    copy.SetCount(0, FT::PartyLine, 12);
    copy.pages = 2;
    copy.keys = 300;

    // Port 7 and page 1 are the last valid ones for 8 ports and 2 pages. The range count is
    // compared as one byte, so 300 keys read as 300 - 256 = 44.
    auto keys = std::make_unique<KM::KeyAssignmentRequestExtended>();
    keys->SetPortNumber(7);
    keys->SetPageIndex(1);
    EXPECT_TRUE(session.PopulateRequestProperties(keys.get()));
    EXPECT_EQ(0, keys->GetRangeStart());
    EXPECT_EQ(static_cast<uint8_t>(300), keys->GetRangeCount());
    keys->SetPageIndex(2);
    EXPECT_FALSE(session.PopulateRequestProperties(keys.get()));

    // This request needs both capabilities: with KEYPANEL_TYPES alone it is still declined.
    KM::KeypanelTypeRequestExtended2 types;
    EXPECT_FALSE(session.PopulateRequestProperties(&types));
    copy.SetCapability(Kelto::Capability::KEYPANEL_TYPES, Kelto::CapabilityState::Present);
    EXPECT_FALSE(session.PopulateRequestProperties(&types));
    copy.SetCapability(Kelto::Capability::MORE_KP_TYPES, Kelto::CapabilityState::Present);
    EXPECT_TRUE(session.PopulateRequestProperties(&types));

    // The operation is swapped inside the same request object once the copy reports the new
    // identity request as present; until then it stays as it was built.
    KM::SingleByteRequest identity(KM::SingleByteRequest::IDRequest);
    session.PopulateRequestProperties(&identity);
    EXPECT_EQ(KM::SingleByteRequest::IDRequest, identity.GetOperation());
    copy.newIDRequest = Kelto::CapabilityState::Present;
    session.PopulateRequestProperties(&identity);
    EXPECT_EQ(KM::SingleByteRequest::NewIDRequest, identity.GetOperation());

    // A range longer than the matrix has entries is cut: 20 asked, 12 party lines, 12 left. The
    // range is set again below because the first call has already changed it.
    KM::FastDescriptionRequest descriptions;
    descriptions.SetFunctionType(FT::PartyLine);
    descriptions.SetRange(0, 20);
    session.PopulateRequestProperties(&descriptions);
    EXPECT_EQ(12, descriptions.GetRangeCount());
    descriptions.SetFunctionType(FT::IFB); // none in the matrix: left as it is
    descriptions.SetRange(0, 20);
    session.PopulateRequestProperties(&descriptions);
    EXPECT_EQ(20, descriptions.GetRangeCount());

    // Completing an activation also moves the session itself: from SendChanges it goes to
    // QueryActivation, without waiting for an answer.
    KM::ActivateAll activate;
    session.UpdateSessionState(CS::SendChanges);
    session.PopulateRequestProperties(&activate);
    EXPECT_EQ(CS::QueryActivation, session.GetSessionState());
}

TEST(SessionQueue, AnAnswerTakesTheOlderOfTwoRequestsWithItsNumber)
{
    CapturingSession session;
    auto first = std::make_unique<KM::AlphaRequest>(uint8_t{2}, FT::SpecialList, IntercomDefinitions::AlphaSize::Four);
    first->CalculateRange(0, 10);
    session.Enqueue(std::move(first));
    session.ProcessMessageQueue();
    auto resend = std::make_unique<KM::AlphaRequest>(uint8_t{0}, FT::Port, IntercomDefinitions::AlphaSize::Four);
    resend->CalculateRange(0, 10);
    // The first request of a new session gets number 0, so this makes both entries in the sent
    // list share it.
    resend->SetMessageNumber(0);
    resend->SetIsResend(true);
    session.Enqueue(std::move(resend));
    session.ProcessMessageQueue();
    ASSERT_EQ(2u, session.GetSentCount());
    session.Feed(AnswerTo(session.Sent().front(), Bodies::EmptyAlphas()));
    // One answer clears both entries with its number, yet it is read with the older one alone: the
    // tracker records matrix 2 and not the resend's port names.
    EXPECT_EQ(0u, session.GetSentCount());
    const auto& tracker = session.Copy().GetDataAcquisitionTracker();
    EXPECT_TRUE(tracker.HasAlphasForFunctionType(2, FT::SpecialList));
    EXPECT_FALSE(tracker.HasAlphasForFunctionType(0, FT::Port));
}

TEST(SessionChanges, ApplyingPendingChanges)
{
    CapturingSession session;
    CommLogCapture log;
    session.UpdateSessionState(CS::Connected);
    session.ApplyPendingChanges();
    EXPECT_EQ(1u, log.Count("ApplyPendingChanges: No pending changes - ignoring"));
    EXPECT_EQ(CS::Connected, session.GetSessionState());

    session.Copy().AddPendingChange(Make<KM::ActivateAll>());
    // With replication on, applying the changes also queues a REPLICATE_START, next to the step
    // towards exclusive control.
    session.Copy().replication = true;
    session.ApplyPendingChanges();
    EXPECT_EQ(CS::RequestExclusiveControl, session.GetSessionState());
    EXPECT_TRUE(session.IsMessagePresent(Kelto::KeltoProtocol::MessageType::REPLICATE_START));

    // Built once, sent in order; sending the activation moves to the query.
    CapturingSession building;
    building.Copy().AddPendingChange(Make<KM::AbortAll>());
    building.Copy().AddPendingChange(Make<KM::ActivateAll>());
    building.UpdateSessionState(CS::BuildChanges);
    // A pass sends one request of the batch. The first pass builds the changes and sends the 4,
    // the second sends the 3, and it is sending that activation which leads to QueryActivation.
    building.Pass();
    EXPECT_EQ(CS::SendChanges, building.GetSessionState());
    building.Pass();
    EXPECT_EQ(CS::QueryActivation, building.GetSessionState());
    EXPECT_EQ((std::vector<uint16_t>{4, 3}), building.SentTypes());
    EXPECT_EQ(1, building.Copy().ChangeBuilds());
}

TEST(SessionChanges, ARefusedBatchIsReleasedReadBackAndNotSentAgain)
{
    using AS = OrvelComm::KeltoSession::AuthState;
    constexpr auto kNameSet = static_cast<uint16_t>(KM::IntercomNameSet::kMessageType);
    CapturingSession session;
    std::vector<std::string> failures;
    // The handler writes to failures by reference, so the vector is declared first and outlives
    // the subscription.
    auto subscription = session.GetChangeApplicationFailed().Subscribe(
        [&](const std::string& reason) { failures.push_back(reason); });
    session.UpdateAuthState(AS::Complete);
    session.Copy().AddPendingChange(Make<KM::IntercomNameSet>());
    session.Copy().AddPendingChange(Make<KM::IntercomNameSet>());
    session.Copy().AddPendingChange(Make<KM::ActivateAll>());
    session.Copy().AddPostApply(Make<KM::IPParametersRequest>()); // stands in for a read-back

    session.UpdateSessionState(CS::BuildChanges);
    session.Pass();
    // The third argument makes this a NAK. It hits the first set request while the second one and
    // the activation are still unsent.
    session.Answer(kNameSet, {}, true);
    ASSERT_EQ(1u, failures.size());
    EXPECT_EQ("the matrix refused " + KM::IntercomNameSet().ToString(), failures[0]);
    // Only the release goes out: neither the second set request nor the activation.
    session.Pass();
    session.Answer(47);
    EXPECT_EQ(CS::Connected, session.GetSessionState());
    // Back in Connected, the post-apply request (220) still goes out, so the values are read back
    // after a refused batch too.
    SendAll(session);
    EXPECT_EQ((std::vector<uint16_t>{kNameSet, 47, 220}), session.SentTypes());
    EXPECT_FALSE(session.Copy().HasPendingChanges());
    EXPECT_EQ(1, session.Copy().AbandonedApplies());

    // A later apply sends its own batch only.
    session.ClearSent();
    session.Copy().AddPendingChange(Make<KM::IntercomNameSet>());
    session.Copy().AddPendingChange(Make<KM::ActivateAll>());
    session.UpdateSessionState(CS::BuildChanges);
    // Two passes for two requests: the set request, then the activation. Nothing left over from
    // the refused batch may appear between them.
    for (int i = 0; i < 2; ++i) {
        session.Pass();
        session.Answer(kNameSet);
    }
    EXPECT_EQ((std::vector<uint16_t>{kNameSet, 3}), session.SentTypes());
    EXPECT_EQ(CS::QueryActivation, session.GetSessionState());
    EXPECT_EQ(2, session.Copy().ChangeBuilds());
    EXPECT_EQ(1u, failures.size());
}

// Both release states decline the activation and stay as they are. Otherwise an activation still
// queued would pull the session back into QueryActivation while it gives up control.
TEST(SessionChanges, AnActivationIsNotSentOnceTheApplicationIsGivenUp)
{
    CapturingSession session;
    KM::ActivateAll activate;
    for (CS state : {CS::ReleaseExclusiveControl, CS::ReleaseExclusiveControlWait}) {
        session.UpdateSessionState(state);
        EXPECT_FALSE(session.PopulateRequestProperties(&activate));
        EXPECT_EQ(state, session.GetSessionState());
    }
}

// Hands out one request per call.
class OneRequestScheduler : public OrvelComm::NullMessageScheduler {
public:
    // Ignores the time and adds an ActivateQuery (type 56) on each call, so polling has something
    // to send whenever the session asks.
    void GenerateSubscriptionMessages(OrvelComm::MessageList& messages, std::chrono::system_clock::time_point) override
    {
        messages.push_back(std::make_unique<KM::ActivateQuery>());
    }
};

TEST(SessionTimeslot, PolledRequestsGoOutOnceLoggedIn)
{
    CapturingSession session(std::make_shared<ManualClock>(true), std::make_unique<OneRequestScheduler>());
    CommLogCapture log;
    session.UpdateSessionState(CS::Connected);
    session.UpdateAuthState(OrvelComm::KeltoSession::AuthState::Complete);
    session.Pass(); // nobody answers: resent, then the session drops
    const auto sent = session.SentTypes();
    // The request goes out 7 times in all, the first send included. Attempt 8 is logged as the
    // timeout, sends nothing more and drops the session. Other types may be among the datagrams,
    // hence the lower bound.
    ASSERT_GE(sent.size(), 7u);
    EXPECT_EQ(7, std::count(sent.begin(), sent.end(), 56));
    EXPECT_EQ(1u, log.Count("timedout (attempt 8)"));
    EXPECT_EQ(CS::Disconnected, session.GetSessionState());
}

} // namespace
