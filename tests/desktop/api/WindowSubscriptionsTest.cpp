// The bridge keeps a subscription per data request until an unsubscribe ends
// one: each window of the client ends only the subscriptions its own requests
// made, so an item stays subscribed while another window shows it.

#include "../HandlerFixture.h"

#include <cctype>
#include <functional>

using namespace zorvan_desktopclient;
using Type = BrimbleAPI::UnsubscribeType;

namespace {

// The messageType by which the test picks unsubscribe messages out of everything the client sent.
constexpr int Unsubscribe = 17;

// One scenario: the calls to make and how many unsubscribe messages they must cause. The first
// argument of the calls is the item, the window's id follows; name also becomes the test's name,
// so it must stay unique without its spaces and punctuation.
struct Case {
    const char* name;
    std::function<void(BrimbleApiClient&)> steps;
    int unsubscribes; // of item 4 of the type below
    Type type;
};

const Case cases[] = {
    {"a window lets go of what it asked for",
     [](BrimbleApiClient& c) {
         c.RequestPartyLine(4, 2);
         c.Unsubscribe(4, Type::PartyLine, 2);
     },
     1, Type::PartyLine},
    {"another window's request stays",
     [](BrimbleApiClient& c) {
         // Window 1 unsubscribes twice but asked once. The second call must find nothing left
         // instead of ending window 2's subscription, so the count is 1.
         c.RequestPartyLine(4, 1);
         c.RequestPartyLine(4, 2);
         c.Unsubscribe(4, Type::PartyLine, 1);
         c.Unsubscribe(4, Type::PartyLine, 1);
     },
     1, Type::PartyLine},
    {"nothing asked, nothing ended",
     [](BrimbleApiClient& c) {
         // Neither call matches the request: the first comes from window 3, the second names
         // another type.
         c.RequestIFB(4, 1);
         c.Unsubscribe(4, Type::IFB, 3);
         c.Unsubscribe(4, Type::SpecialList, 1);
     },
     0, Type::IFB},
    {"every request of the window is ended",
     [](BrimbleApiClient& c) {
         // Window 100 asked twice and so ends two; the request of window 1 is left alone.
         c.GetPortByIndex(4, 100);
         c.GetPortByIndex(4, 100);
         c.GetPortByIndex(4, 1);
         c.Unsubscribe(4, Type::Port, 100);
     },
     2, Type::Port},
    {"each list kind by its own type",
     [](BrimbleApiClient& c) {
         // Window 5 made only the special list request. The other two belong to windows 4 and 9,
         // so their unsubscribes from window 5 send nothing.
         c.RequestSpecialList(4, 5);
         c.RequestIFBSpecialList(4, 4);
         c.RequestAssignmentGroup(4, 9);
         c.Unsubscribe(4, Type::SpecialList, 5);
         c.Unsubscribe(4, Type::IFBSL, 5);
         c.Unsubscribe(4, Type::AGRP, 5);
     },
     1, Type::SpecialList},
    {"a new intercom holds nothing of the old one's",
     [](BrimbleApiClient& c) {
         // Connecting forgets the recorded requests, so the later unsubscribe has nothing to end.
         c.RequestPartyLine(4, 2);
         c.IntercomConnect("10.0.0.9");
         c.Unsubscribe(4, Type::PartyLine, 2);
     },
     0, Type::PartyLine},
    {"every window at once",
     [](BrimbleApiClient& c) {
         // One request from each of two windows gives two messages; the repeated call adds none.
         c.GetPortByIndex(4, 100);
         c.GetPortByIndex(4, 101);
         c.UnsubscribeEveryWindow(4, Type::Port);
         c.UnsubscribeEveryWindow(4, Type::Port);
     },
     2, Type::Port},
};

class WindowSubscriptions : public HandlerFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(WindowSubscriptions, AWindowEndsOnlyWhatItsRequestsSubscribed)
{
    const Case& c = GetParam();
    c.steps(api);
    int ended = 0;
    for (const auto& request : requests) {
        if (request["messageType"].asInt() != Unsubscribe)
            continue;
        // Checked for each unsubscribe sent, so a message for a wrong item or type fails even when
        // the count is right.
        EXPECT_EQ(request["index"].asInt(), 4);
        EXPECT_EQ(request["type"].asInt(), static_cast<int>(c.type));
        ++ended;
    }
    EXPECT_EQ(ended, c.unsubscribes);
}

INSTANTIATE_TEST_SUITE_P(ApiClient, WindowSubscriptions, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest does not accept spaces or punctuation in a test name, so
                             // only letters and digits stay. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

} // namespace
