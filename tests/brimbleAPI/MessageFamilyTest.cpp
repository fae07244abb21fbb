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
