// List reads through the dispatch: which requests are answered, what the
// answers hold, what is subscribed, and how long a whole-list read may hold
// the worker when data does not arrive.
#include "ListTestSupport.h"

namespace ListTest {
namespace {

using BrimbleMessages::PartyLineRequest;
using BrimbleMessages::PartyLineResponse;
using View = OrvelComm::QueryDataSet::View;

// Leaving the index out keeps it unset in the request, which is not the same as sending -1 or 0: a
// read of type 1 is answered without an index, a read of type 0 is not. The default id of 7 is the
// one the table test expects back as the response id.
PartyLineRequest Read(int requestType, std::optional<int> index, int requestId = 7)
{
    PartyLineRequest request;
    request.SetRequestType(static_cast<BrimbleAPI::EditorRequestType>(requestType));
    if (index)
        request.SetIndex(*index);
    request.SetRequestId(requestId);
    return request;
}

class ListRead : public ListFixture {};

TEST_F(ListRead, RequestsAreAnsweredOrRefusedByTypeAndIndex)
{
    Open();
    struct Case {
        const char* name;
        PartyLineRequest request;
        // The expected indexes also choose the path through the loop: an empty vector means
        // silence is the right outcome, so the subscription text of those rows is never read and
        // may be null.
        std::vector<int> indexes; // empty: no answer
        const char* subscription;
    };
    const Case cases[] = {
        {"whole list", Read(1, std::nullopt), {0, 1, 2, 3, 4, 5}, "PartyLine[65535]"},
        {"one entry", Read(0, 2), {2}, "PartyLine[2]"},
        {"index equal to the count", Read(0, 6), {}, nullptr},
        {"no index", Read(0, std::nullopt), {}, nullptr},
        {"negative index", Read(0, -3), {}, nullptr},
        {"request type 2", Read(2, 1), {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Subscriptions last from one request to the next, so without this each case would also
        // see what the earlier ones subscribed.
        ClearSubscriptions();
        // A refused request can only be recognised by nothing arriving, so each such case spends
        // its whole wait. It is kept at 300 ms, while an answer gets up to 5 s.
        auto response = Ask<PartyLineResponse>(c.request, c.indexes.empty() ? 300ms : 5s);
        if (c.indexes.empty()) {
            EXPECT_FALSE(response);
            EXPECT_TRUE(Subscriptions().empty());
            continue;
        }
        ASSERT_TRUE(response);
        EXPECT_EQ(response->GetResponseId(), 7);
        std::vector<int> indexes;
        for (const auto& line : response->GetPartyLines())
            indexes.push_back(line.GetIndex());
        EXPECT_EQ(indexes, c.indexes);
        // The whole list is one subscription and not six. Its index shows as 65535, which is -1
        // held in 16 unsigned bits.
        EXPECT_EQ(Subscriptions(), std::vector<std::string>{c.subscription});
    }
    EXPECT_EQ(CountOf(home.Log(), "  Error: PartyLine request (Index=6) exceeds valid ranges. Ignoring request..."), 1u);
    // Two rows lack a usable index, one unset and one -3, yet a single line with Index=-1 is
    // expected, so they must not both be logged as -1.
    EXPECT_EQ(CountOf(home.Log(), "  Error: PartyLine request (Index=-1) exceeds valid ranges."), 1u);
}

TEST_F(ListRead, AnEntryCarriesPermanentAndActiveMembersAndTallies)
{
    auto model = MakeModel();
    auto& line = model.partyLines[1];
    // Only the talk and listen flags of port 4 are set here. Its member flag stays unset, and the
    // answer has to keep it unset instead of filling in false.
    line.GetPortEntry(4).IsTalker() = true;
    line.GetPortEntry(4).IsListener() = false;
    line.GetPortEntry(9).IsTalkerActive() = true; // active only: transient
    line.GetTrunkTally() = true;
    Open(model);
    auto response = Ask<PartyLineResponse>(Read(0, 1));
    ASSERT_TRUE(response);
    ASSERT_EQ(response->GetPartyLines().size(), 1u);
    const auto& item = response->GetPartyLines()[0];
    ASSERT_EQ(item.GetPartyLineMemberList().size(), 2u) << "ports 1 and 4";
    const auto& talker = item.GetPartyLineMemberList()[1];
    EXPECT_EQ(talker.GetIndex(), 4);
    EXPECT_TRUE(talker.GetIsTalker().GetValue());
    EXPECT_FALSE(talker.GetIsListener().GetValue());
    EXPECT_FALSE(talker.GetIsMember().IsSet());
    ASSERT_EQ(item.GetTransientPartyLineMemberList().size(), 1u);
    const auto& active = item.GetTransientPartyLineMemberList()[0];
    EXPECT_EQ(active.GetIndex(), 9);
    // The model only marked port 9 as actively talking; the answer derives the membership from
    // that and leaves the listen flag unset.
    EXPECT_TRUE(active.GetIsMember().GetValue());
    EXPECT_TRUE(active.GetIsTalker().GetValue());
    EXPECT_FALSE(active.GetIsListener().IsSet());
    ASSERT_TRUE(item.GetLocalTally().IsSet());
    // The test sets only the trunk tally, yet both tallies are answered; they differ in the second
    // value alone, false here and true for the trunk.
    EXPECT_EQ(item.GetLocalTally().GetValue(), BrimbleMessages::Data::EnabledBoolState(true, false));
    EXPECT_EQ(item.GetTrunkTally().GetValue(), BrimbleMessages::Data::EnabledBoolState(true, true));
}

TEST_F(ListRead, WithoutAClientConfigurationNothingIsAnswered)
{
    // Connecting without Open leaves the client with no configuration. A read then gets silence,
    // but a change is still answered, with result 0.
    client = Connect();
    EXPECT_FALSE(Ask<PartyLineResponse>(Read(1, std::nullopt), 300ms));
    BrimbleMessages::PartyLineChangeRequest change(BrimbleMessages::Data::PartyLine(0));
    auto answer = Ask<BrimbleMessages::PartyLineChangeResponse>(change);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetResult(), BrimbleAPI::ResourceChangeResult(0));
    EXPECT_TRUE(home.WaitForLog("  Error: ClientConfig not created."));
}

// Three party lines of which none has data: without a shared deadline the
// read would wait three full waits (9 s here); it answers after one.
TEST_F(ListRead, AWholeListReadWaitsOneWaitInTotalAndAnswersWhatArrived)
{
    // Of the model's six party lines, 0 to 5, this leaves 0, 2 and 5 with data.
    auto model = MakeModel();
    model.partyLines.erase(1);
    model.partyLines.erase(3);
    model.partyLines.erase(4);
    Open(model);
    // A wait is 30 of these seconds, so 30 x 100 ms = 3 s.
    SetSecondLength(100ms); // one wait: 3 s

    const auto started = std::chrono::steady_clock::now();
    client->Send(Write(Read(1, std::nullopt)));
    int timeouts = 0;
    std::shared_ptr<PartyLineResponse> response;
    // The time-out errors reach the client ahead of the answer. Any message that is not the answer
    // leaves the pointer null and the loop reads on; silence for 8 s ends the test.
    while (!response) {
        auto text = client->NextText(8s);
        ASSERT_TRUE(text) << "answered within two waits";
        auto message = MessageTest::FromText(*text);
        if (auto error = std::dynamic_pointer_cast<BrimbleMessages::MessageResponse>(message)) {
            EXPECT_EQ(error->GetStatus(), BrimbleAPI::MessageStatus::NetworkTimeout);
            ++timeouts;
        }
        response = std::dynamic_pointer_cast<PartyLineResponse>(message);
    }
    // The limit lies between one shared wait of 3 s and the 9 s of three separate ones, so it
    // fails if the deadline stops being shared.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
    std::vector<int> indexes;
    for (const auto& line : response->GetPartyLines())
        indexes.push_back(line.GetIndex());
    EXPECT_EQ(indexes, (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(timeouts, 3) << "one time-out error per missing party line";
    EXPECT_EQ(CountOf(home.Log(), "  Error: Party Line data not yet populated..."), 3u);

    // Data that arrives during the wait is answered.
    client->Send(Write(Read(0, 3)));
    std::this_thread::sleep_for(200ms);
    Kelto::Model::PartyLineModel late(3);
    late.GetPortEntry(8).IsMember() = true;
    // Delivered from the test's own thread, since the read is holding the worker at this point.
    Intercom()->GetLiveConfig().OnPartyLineModelDataReceived(3, &late);
    auto one = NextOf<PartyLineResponse>();
    ASSERT_TRUE(one);
    ASSERT_EQ(one->GetPartyLines().size(), 1u);
    EXPECT_EQ(one->GetPartyLines()[0].GetPartyLineMemberList().at(0).GetIndex(), 8);
}

TEST_F(ListRead, CancellationEndsTheWaitWithoutTimeOutErrors)
{
    auto model = MakeModel();
    model.partyLines.clear();
    Open(model);
    SetSecondLength(1000ms); // a real 30 s wait
    const auto started = std::chrono::steady_clock::now();
    client->Send(Write(Read(1, std::nullopt)));
    // The cancel has to arrive while the read is already waiting, otherwise the test would not
    // show a wait being cut short.
    std::this_thread::sleep_for(200ms);
    client->Send(Plain(BrimbleAPI::MessageTypes::CancelOperation));
    auto response = NextAs<PartyLineResponse>(*client, 10s);
    ASSERT_TRUE(response) << "the only message is the answer: no time-out error";
    // Far below the 30 s of a full wait, so only the cancel can explain an answer in this time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_TRUE(response->GetPartyLines().empty());
    EXPECT_EQ(CountOf(home.Log(), "not yet populated"), 0u);
}

TEST_F(ListRead, TheWholeListSubscriptionIsEndedByTheUnsubscribeOfIndexMinusOne)
{
    Open();
    ASSERT_TRUE(Ask<PartyLineResponse>(Read(1, std::nullopt)));
    ASSERT_TRUE(Ask<BrimbleMessages::IFBResponse>(BrimbleMessages::IFBRequest()));
    EXPECT_EQ(Subscriptions(), (std::vector<std::string>{"PartyLine[65535]", "IFB[65535]"}))
        << "an IFB whole-list read without an index subscribes every IFB too";
    // What the unsubscribe of view PartyLine, index -1, does on the worker.
    OnWorker([this] {
        // The -1 given here has to match the entry listed as 65535, for both views.
        self->RemoveSubscription(View::PartyLine, -1);
        self->RemoveSubscription(View::IFB, -1);
    });
    EXPECT_TRUE(Subscriptions().empty());
    EXPECT_FALSE(self->HasSubscription(View::PartyLine, -1));
}

} // namespace
} // namespace ListTest
