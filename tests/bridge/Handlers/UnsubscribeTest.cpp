#include "PortTestFixture.h"

namespace HandlerTest {
namespace {

using namespace BrimbleMessages;

struct UnsubscribeCase {
    const char* name;
    BrimbleAPI::UnsubscribeType type;
    int index;
    std::vector<std::string> left;
};

std::ostream& operator<<(std::ostream& os, const UnsubscribeCase& c) { return os << c.name; }

class Unsubscribes : public PortHandlers, public ::testing::WithParamInterface<UnsubscribeCase> {};

// The connection holds Port[3] twice and Port[4] once.
TEST_P(Unsubscribes, RemoveOneMatchingSubscription)
{
    const UnsubscribeCase& c = GetParam();
    auto client = OpenIntercom();
    for (int port : {3, 3, 4})
        ASSERT_TRUE(Ask<PortResponse>(*client, PortRequest(port)));
    UnsubscribeRequest request(c.index, c.type);
    client->Send(Write(request));
    ASSERT_TRUE(Ask<EndpointInformationResponse>(*client, ZorvanMessage(BrimbleAPI::RequestEndpointInformation)))
        << "an unsubscribe is never answered";
    std::lock_guard<std::mutex> lock(live->mutex);
    EXPECT_EQ(live->subscriptions, c.left);
}

const UnsubscribeCase kUnsubscribes[] = {
    {"OneOfTwo", BrimbleAPI::UnsubscribeType::Port, 3, {"Port[3]", "Port[4]"}},
    {"OtherIndex", BrimbleAPI::UnsubscribeType::Port, 4, {"Port[3]", "Port[3]"}},
    {"NotHeld", BrimbleAPI::UnsubscribeType::PartyLine, 3, {"Port[3]", "Port[3]", "Port[4]"}},
    {"UplResourceHasNoView", BrimbleAPI::UnsubscribeType::UPLResource, 3, {"Port[3]", "Port[3]", "Port[4]"}},
    {"UnknownType", BrimbleAPI::UnsubscribeType(42), 3, {"Port[3]", "Port[3]", "Port[4]"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Unsubscribes, ::testing::ValuesIn(kUnsubscribes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace HandlerTest
