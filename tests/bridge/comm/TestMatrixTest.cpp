// The test matrix read and written with the bridge's own message classes: what
// a set request writes, the matching read gives back as the bridge reads it;
// a batch waits for its activation; answers come one after another; a login
// needs the configured password; a secure login needs the token the matrix
// handed to that client and user and the digest of the configured password;
// two clients share one state.

#include "TestMatrix.h"

#include "core/KeltoMessage.h"
#include "messages/AlphaMessages.h"
#include "messages/IFBMessages.h"
#include "messages/SpecialListMessages.h"
#include "messages/ConnectionMessages.h"
#include "messages/KeyAssignmentMessages.h"
#include "messages/KeypanelMessages.h"
#include "messages/PartyLineMessages.h"
#include "messages/PortStateMessages.h"
#include "messages/SystemCommandMessages.h"

#include <boost/uuid/detail/sha1.hpp>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;
using namespace Kelto::Message;
using OrvelTest::TestKeyLevel;
using OrvelTest::TestMatrix;
using OrvelTest::TestMatrixConfiguration;
using Direction = IntercomDefinitions::KeypanelLayerDirection;
using FunctionType = IntercomDefinitions::FunctionType;
using Clock = std::chrono::steady_clock;

// A session's side of the wire: frames out to the matrix, answers back.
class Wire {
public:
    explicit Wire(const OrvelComm::UdpEndpoint& matrix)
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&own), sizeof own);
        timeval timeout{0, 50000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        to_.sin_family = AF_INET;
        to_.sin_addr.s_addr = htonl(matrix.address);
        to_.sin_port = htons(matrix.port);
    }
    ~Wire() { ::close(fd_); }

    uint16_t Send(Kelto::KeltoMessage& message)
    {
        message.SetSession(0x0042);
        const uint16_t number = next_;
        next_ = message.SetMessageNumber(next_);
        message.Serialize();
        ::sendto(fd_, message.GetData(), message.GetLength(), 0, reinterpret_cast<sockaddr*>(&to_), sizeof to_);
        return number;
    }

    // The next answer, as raw frame bytes; none within the time.
    std::optional<std::vector<uint8_t>> Receive(std::chrono::milliseconds within = 2s)
    {
        const auto deadline = Clock::now() + within;
        std::vector<uint8_t> buffer(4096);
        while (Clock::now() < deadline) {
            const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
            if (got > 0)
                return std::vector<uint8_t>(buffer.begin(), buffer.begin() + got);
        }
        return std::nullopt;
    }

    // The request's answer as the bridge reads it; nullopt when none came or
    // it did not read.
    template <class M>
    std::optional<M> Ask(M& request)
    {
        Send(request);
        const auto raw = Receive();
        if (!raw)
            return std::nullopt;
        M answer(raw->data(), raw->size());
        answer.Synchronize(request);
        if (!answer.Deserialize())
            return std::nullopt;
        return answer;
    }

private:
    int fd_ = -1;
    sockaddr_in to_{};
    uint16_t next_ = 1;
};

TestMatrixConfiguration FourPorts()
{
    TestMatrixConfiguration c;
    c.ports = {{"AP01"}, {"AP02"}, {"AP03"}, {"AP04", 1}};
    c.partyLines = {{"PLA", {{0, {true, true}}}}, {"PLB", {}}};
    c.keys = {{0, 1, true, 0, TestKeyLevel::Port(2)}};
    return c;
}

TEST(TestMatrix, ReadsBackWhatTheBridgesSetRequestsWrite)
{
    TestMatrix matrix(FourPorts());
    Wire wire(matrix.GetEndpoint());

    KeypanelTypeRequestExtended2 types;
    types.SetRange(0, 4);
    types.SetKeypanelCount(1);
    auto typesRead = wire.Ask(types);
    ASSERT_TRUE(typesRead);
    EXPECT_EQ(typesRead->GetKeypanelType(0, 0), 10);
    EXPECT_EQ(typesRead->GetKeypanelType(3, 0), 1) << "no keypanel";

    KeyAssignmentSetExtended keys;
    keys.SetPortNumber(1);
    keys.SetPageIndex(0);
    keys.SetKeyCount(16);
    keys.SetTalkLevelCount(2);
    keys.SetListenLevelCount(1);
    KeyLevelAssignment talk(Direction::Talk, 1);
    talk.SetKeyAssignmentFunctionType(FunctionType::PartyLine);
    talk.SetFunctionIndex(1);
    keys.AddKeyAssignment(3, talk);
    KeyLevelAssignment listen(Direction::Listen, 0);
    listen.SetKeyAssignmentFunctionType(FunctionType::Port);
    listen.SetFunctionIndex(0x123);
    keys.AddKeyAssignment(15, listen);
    ASSERT_TRUE(wire.Ask(keys));
    EXPECT_EQ(matrix.KeyLevel(1, 3, true, 1), TestKeyLevel::PartyLine(1));

    KeyAssignmentRequestExtended read;
    read.SetPortNumber(1);
    read.SetPageIndex(0);
    read.SetRange(0, 16);
    auto keysRead = wire.Ask(read);
    ASSERT_TRUE(keysRead);
    ASSERT_EQ(keysRead->GetKeyAssignments().size(), 16u);
    const auto& third = keysRead->GetKeyAssignments()[3].GetLevels();
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[1].GetKeyAssignmentFunctionType(), FunctionType::PartyLine);
    EXPECT_EQ(third[1].GetFunctionIndex(), 1);
    // Levels never set read as a cleared key: no assignment, auto table.
    EXPECT_EQ(third[0].GetKeyAssignmentFunctionType(), FunctionType::SPCL);
    EXPECT_EQ(third[0].GetFunctionIndex(), 0);
    EXPECT_EQ(third[2].GetFunctionIndex(), 7);
    const auto& last = keysRead->GetKeyAssignments()[15].GetLevels();
    EXPECT_EQ(last[2].GetKeyAssignmentFunctionType(), FunctionType::Port);
    EXPECT_EQ(last[2].GetFunctionIndex(), 0x123);

    PartyLineSetExtended members;
    members.SetFunctionIndex(0);
    members.SetRange(0, 4);
    members.SetParticipation(0, PortPartyLineParticipation::TalkerOnly);
    members.SetParticipation(2, PortPartyLineParticipation::ListenerOnly);
    ASSERT_TRUE(wire.Ask(members));
    PartyLineRequestExtended line;
    line.SetFunctionIndex(0);
    line.SetRange(0, 4);
    auto lineRead = wire.Ask(line);
    ASSERT_TRUE(lineRead);
    EXPECT_TRUE(lineRead->GetPortParticipation(0).IsTalker());
    EXPECT_FALSE(lineRead->GetPortParticipation(0).IsListener());
    EXPECT_FALSE(lineRead->GetPortParticipation(1).IsMember());
    EXPECT_TRUE(lineRead->GetPortParticipation(2).IsListener());
    EXPECT_EQ(matrix.PartyLineMember(0, 0), std::make_pair(true, false));

    DoNotInterruptSet dni;
    dni.SetRange(2, 2);
    dni.SetDNI(3, true);
    ASSERT_TRUE(wire.Ask(dni));
    DoNotInterruptRequest dniRead;
    dniRead.SetRange(0, 4);
    auto flags = wire.Ask(dniRead);
    ASSERT_TRUE(flags);
    EXPECT_FALSE(flags->GetDoNotInterrupt(2));
    EXPECT_TRUE(flags->GetDoNotInterrupt(3));

    AlphaSet names;
    names.SetKeyAssignmentFunctionType(FunctionType::Port);
    names.SetAlphaSize(IntercomDefinitions::AlphaSize::Six);
    names.SetRange(1, 2);
    names.AddAlpha(2, "SIXES");
    ASSERT_TRUE(wire.Ask(names));
    EXPECT_EQ(matrix.Name(0, 2, 6), "SIXES");
    EXPECT_EQ(matrix.Name(0, 2, 4), "AP03") << "each size is a name of its own";
    EXPECT_EQ(matrix.Name(0, 1, 6), "AP02");
}

TEST(TestMatrix, KeepsABatchUntilItsActivationAndRefusesOnRequest)
{
    TestMatrix matrix(FourPorts());
    Wire wire(matrix.GetEndpoint());
    ExclusiveControlRequest control;
    auto granted = wire.Ask(control);
    ASSERT_TRUE(granted);
    EXPECT_FALSE(granted->GetNAK());
    DoNotInterruptSet dni;
    dni.SetRange(0, 1);
    dni.SetDNI(0, true);
    ASSERT_TRUE(wire.Ask(dni));
    EXPECT_FALSE(matrix.DoNotInterrupt(0)) << "applied before the activation";
    ActivateAll activate;
    ASSERT_TRUE(wire.Ask(activate));
    EXPECT_TRUE(matrix.DoNotInterrupt(0));
    EXPECT_EQ(matrix.Activations(), 1);

    matrix.RefuseNextApplies(1);
    ExclusiveControlRequest again;
    wire.Send(again);
    auto refused = wire.Receive();
    ASSERT_TRUE(refused);
    Kelto::KeltoMessage frame(refused->data(), refused->size());
    ASSERT_TRUE(frame.DeserializeHeader());
    EXPECT_TRUE(frame.GetNAK());
}

TEST(TestMatrix, AnswersOneAfterAnotherAndNothingWhileLost)
{
    TestMatrixConfiguration c = FourPorts();
    c.answerDelay = 40ms;
    TestMatrix matrix(c);
    Wire wire(matrix.GetEndpoint());
    for (int i = 0; i < 3; ++i) {
        DoNotInterruptRequest read;
        read.SetRange(0, 4);
        wire.Send(read);
    }
    const auto start = Clock::now();
    std::vector<Clock::duration> arrivals;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(wire.Receive());
        arrivals.push_back(Clock::now() - start);
    }
    EXPECT_GE(arrivals[2] - arrivals[0], 60ms) << "answered all at once";

    matrix.Lose();
    DoNotInterruptRequest unanswered;
    unanswered.SetRange(0, 4);
    wire.Send(unanswered);
    EXPECT_FALSE(wire.Receive(300ms));
    matrix.Return();
    EXPECT_TRUE(wire.Ask(unanswered));
}

std::vector<uint8_t> Scrambled(const std::string& password, uint32_t key)
{
    std::vector<uint8_t> bytes(password.begin(), password.end());
    bytes.push_back(0);
    for (size_t j = 0; j < bytes.size(); ++j)
        bytes[j] = static_cast<uint8_t>(bytes[j] ^ (key >> (8 * (j % 4)) & 0xFF));
    return bytes;
}

TEST(TestMatrix, LogsInOnlyWithTheConfiguredPassword)
{
    const TestMatrixConfiguration c = FourPorts();
    TestMatrix matrix(c);
    Wire wire(matrix.GetEndpoint());
    ExclusiveControlClear probe;
    wire.Send(probe);
    auto asked = wire.Receive();
    ASSERT_TRUE(asked);
    Kelto::KeltoMessage frame(asked->data(), asked->size());
    ASSERT_TRUE(frame.DeserializeHeader());
    EXPECT_TRUE(frame.GetNAK() && frame.GetAuth()) << "no login asked for";

    for (const auto& [password, accepted] : {std::pair<std::string, bool>{"wrong", false}, {c.password, true}}) {
        SCOPED_TRACE(password);
        LoginLogout login;
        login.SetUseSecureLogon(false);
        login.SetOperation(LoginLogout::Login);
        login.SetUsername(c.user);
        login.SetScrambledPassword(Scrambled(password, c.scrambleKey));
        auto result = wire.Ask(login);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->IsLoginSuccessful(), accepted);
    }
    EXPECT_EQ(matrix.Logins(), 1);
}

TestMatrixConfiguration WithLists()
{
    TestMatrixConfiguration c = FourPorts();
    c.ifbs = {{"IFB1", 1, 2}, {"IFB2"}};
    c.specialLists = {{"SLA", {0, 3}}, {"SLB", {}}};
    return c;
}

TEST(TestMatrix, ReadsBackIFBPortsAndSpecialListMembers)
{
    TestMatrix matrix(WithLists());
    Wire wire(matrix.GetEndpoint());

    IFBRequestExtended ifbs;
    ifbs.SetRange(0, 2);
    auto ifbsRead = wire.Ask(ifbs);
    ASSERT_TRUE(ifbsRead);
    EXPECT_EQ(ifbsRead->GetIFB(0).GetInputPort(), 1);
    EXPECT_EQ(ifbsRead->GetIFB(0).GetOutputPort(), 2);
    EXPECT_EQ(ifbsRead->GetIFB(1).GetOutputPort(), TestMatrixConfiguration::kNoPort) << "no output";

    IFBSetExtended output;
    output.SetRange(1, 1);
    output.SetEntry(1, IFBEntry(TestMatrixConfiguration::kNoPort, TestMatrixConfiguration::kNoPort, 3));
    ASSERT_TRUE(wire.Ask(output));
    EXPECT_EQ(matrix.IFBPorts(1), std::make_pair(TestMatrixConfiguration::kNoPort, uint16_t(3)));
    EXPECT_EQ(matrix.IFBPorts(0), std::make_pair(uint16_t(1), uint16_t(2))) << "an IFB not sent stays";
    ifbsRead = wire.Ask(ifbs);
    ASSERT_TRUE(ifbsRead);
    EXPECT_EQ(ifbsRead->GetIFB(1).GetOutputPort(), 3);

    SpecialListRequestExtended list;
    list.SetFunctionIndex(0);
    list.SetRange(0, 4);
    auto listRead = wire.Ask(list);
    ASSERT_TRUE(listRead);
    EXPECT_TRUE(listRead->GetPortParticipation(0));
    EXPECT_FALSE(listRead->GetPortParticipation(1));
    EXPECT_TRUE(listRead->GetPortParticipation(3));

    SpecialListSetExtended members;
    members.SetFunctionIndex(0);
    members.SetRange(0, 4);
    members.SetParticipation(1, true);
    members.SetParticipation(3, false);
    ASSERT_TRUE(wire.Ask(members));
    EXPECT_TRUE(matrix.SpecialListMember(0, 0)) << "a port not sent stays";
    EXPECT_TRUE(matrix.SpecialListMember(0, 1));
    EXPECT_FALSE(matrix.SpecialListMember(0, 3));
    EXPECT_FALSE(matrix.SpecialListMember(1, 1)) << "the other list";
    listRead = wire.Ask(list);
    ASSERT_TRUE(listRead);
    EXPECT_TRUE(listRead->GetPortParticipation(1));
    EXPECT_FALSE(listRead->GetPortParticipation(3));

    // The names of both lists.
    AlphaRequest names(0, FunctionType::SpecialList, IntercomDefinitions::AlphaSize::Four);
    names.SetRange(0, 2);
    auto namesRead = wire.Ask(names);
    ASSERT_TRUE(namesRead);
    EXPECT_EQ(namesRead->GetAvailableCount(), 2);
    ASSERT_EQ(namesRead->GetAlphas().size(), 2u);
    EXPECT_EQ(namesRead->GetAlphas()[1].GetValue().substr(0, 3), "SLB");
}

// Two clients, each with its own session: one's batch is its own and holds
// exclusive control until it ends; what it applied the other reads; and a
// change the matrix makes itself reads back on both.
TEST(TestMatrix, TwoClientsShareOneStateEachWithItsOwnBatch)
{
    TestMatrix matrix(WithLists());
    Wire first(matrix.GetEndpoint());
    Wire second(matrix.GetEndpoint());
    const auto naked = [](Wire& wire, Kelto::KeltoMessage& request) {
        wire.Send(request);
        const auto raw = wire.Receive();
        if (!raw)
            return true;
        Kelto::KeltoMessage frame(raw->data(), raw->size());
        return !frame.DeserializeHeader() || frame.GetNAK();
    };

    ExclusiveControlRequest control;
    ASSERT_FALSE(naked(first, control));
    ExclusiveControlRequest competing;
    EXPECT_TRUE(naked(second, competing)) << "exclusive control held by the other client";
    SpecialListSetExtended members;
    members.SetFunctionIndex(1);
    members.SetRange(2, 1);
    members.SetParticipation(2, true);
    ASSERT_TRUE(first.Ask(members));
    DoNotInterruptSet dni;
    dni.SetRange(0, 1);
    dni.SetDNI(0, true);
    ASSERT_TRUE(second.Ask(dni));
    EXPECT_TRUE(matrix.DoNotInterrupt(0)) << "outside a batch of its own, applied at once";
    EXPECT_FALSE(matrix.SpecialListMember(1, 2)) << "before the first client's activation";
    ActivateAll activate;
    ASSERT_TRUE(first.Ask(activate));
    ExclusiveControlClear release;
    ASSERT_TRUE(first.Ask(release));
    EXPECT_TRUE(matrix.SpecialListMember(1, 2));
    EXPECT_EQ(matrix.Clients(), 2);

    SpecialListRequestExtended list;
    list.SetFunctionIndex(1);
    list.SetRange(0, 4);
    auto read = second.Ask(list);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetPortParticipation(2)) << "the other client reads what the first applied";
    ExclusiveControlRequest now;
    EXPECT_FALSE(naked(second, now)) << "free again once the first client released it";

    matrix.SetPartyLineMember(1, 3, true, false);
    for (Wire* wire : {&first, &second}) {
        PartyLineRequestExtended line;
        line.SetFunctionIndex(1);
        line.SetRange(0, 4);
        auto lineRead = wire->Ask(line);
        ASSERT_TRUE(lineRead);
        EXPECT_TRUE(lineRead->GetPortParticipation(3).IsTalker());
        EXPECT_FALSE(lineRead->GetPortParticipation(3).IsListener());
    }
}

// ---- secure login ----------------------------------------------------------------

std::vector<uint8_t> Sha1(const std::string& user, const std::vector<uint8_t>& clientToken,
                          const std::string& password, const std::vector<uint8_t>& token)
{
    boost::uuids::detail::sha1 sha;
    sha.process_bytes(user.data(), user.size());
    sha.process_bytes(clientToken.data(), clientToken.size());
    sha.process_bytes(password.data(), password.size());
    sha.process_bytes(token.data(), token.size());
    boost::uuids::detail::sha1::digest_type words;
    sha.get_digest(words);
    std::vector<uint8_t> digest;
    for (unsigned word : words)
        for (int shift = 24; shift >= 0; shift -= 8)
            digest.push_back(static_cast<uint8_t>(word >> shift));
    return digest;
}

std::optional<std::vector<uint8_t>> AskToken(Wire& wire, const std::string& user)
{
    LoginLogout request;
    request.SetOperation(LoginLogout::GetToken);
    request.SetUsername(user);
    auto answer = wire.Ask(request);
    if (!answer || answer->GetOperation() != LoginLogout::GetToken)
        return std::nullopt;
    return answer->GetLoginToken();
}

LoginLogout SecureLogin(const std::string& user, const std::string& password, const std::vector<uint8_t>& token)
{
    const std::vector<uint8_t> clientToken(24, 0x5A);
    LoginLogout login;
    login.SetUseSecureLogon(true);
    login.SetOperation(LoginLogout::Login);
    login.SetUsername(user);
    login.SetLoginToken(token);
    login.SetClientLoginToken(clientToken);
    login.SetSecureDigest(Sha1(user, clientToken, password, token));
    return login;
}

TestMatrixConfiguration SecureFourPorts()
{
    TestMatrixConfiguration c = FourPorts();
    c.secureLogin = true;
    return c;
}

TEST(TestMatrix, OffersTheSecureLoginAndTakesOnlyTheDigestOfItsTokenAndPassword)
{
    const TestMatrixConfiguration c = SecureFourPorts();
    TestMatrix matrix(c);
    Wire wire(matrix.GetEndpoint());
    SingleByteRequest identity(SingleByteRequest::NewIDRequest);
    auto offered = wire.Ask(identity);
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->SupportsSecureLogin());

    // Asked again before a login, the token stands; another user's is new.
    auto first = AskToken(wire, c.user);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 20u);
    EXPECT_EQ(AskToken(wire, c.user), first) << "a repeated request gets the same token";
    auto strangers = AskToken(wire, "stranger");
    ASSERT_TRUE(strangers);
    EXPECT_NE(*strangers, *first);

    struct Case {
        const char* name;
        std::string password;
        bool freshToken; // asked for the user just before
        bool accepted;
    };
    std::vector<uint8_t> token = *strangers;
    for (const Case& row : {Case{"a token handed to another user", c.password, false, false},
             Case{"a wrong password", "wrong", true, false}, Case{"the right password", c.password, true, true},
             Case{"the same login resent", c.password, false, true}}) {
        SCOPED_TRACE(row.name);
        if (row.freshToken) {
            auto fresh = AskToken(wire, c.user);
            ASSERT_TRUE(fresh);
            EXPECT_NE(*fresh, token) << "a used token is handed out again";
            token = *fresh;
        }
        LoginLogout login = SecureLogin(c.user, row.password, token);
        auto result = wire.Ask(login);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->IsLoginSuccessful(), row.accepted);
    }
    EXPECT_EQ(matrix.Logins(), 2);
    EXPECT_EQ(matrix.TokenRequests(), 5);
    EXPECT_EQ(matrix.TokensIssued(), 4);

    // A used token is no longer good once a new one was issued.
    const auto used = token;
    ASSERT_TRUE(AskToken(wire, c.user));
    LoginLogout stale = SecureLogin(c.user, c.password, used);
    auto refused = wire.Ask(stale);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsLoginSuccessful());
}

TEST(TestMatrix, ALostLoginAnswerNeverArrivesButTheMatrixLoggedIn)
{
    const TestMatrixConfiguration c = SecureFourPorts();
    TestMatrix matrix(c);
    Wire wire(matrix.GetEndpoint());
    const auto token = AskToken(wire, c.user);
    ASSERT_TRUE(token);
    matrix.LoseLoginAnswers(1);
    LoginLogout login = SecureLogin(c.user, c.password, *token);
    wire.Send(login);
    EXPECT_FALSE(wire.Receive(300ms));
    EXPECT_EQ(matrix.Logins(), 1);
    auto again = wire.Ask(login);
    ASSERT_TRUE(again) << "only the one answer is lost";
    EXPECT_TRUE(again->IsLoginSuccessful());
}

// Each client has its own token: the second client's request leaves the
// first's standing, and a token handed to one client is no login for another.
TEST(TestMatrix, TwoClientsEachLogInSecurelyWithATokenOfTheirOwn)
{
    const TestMatrixConfiguration c = SecureFourPorts();
    TestMatrix matrix(c);
    Wire first(matrix.GetEndpoint());
    Wire second(matrix.GetEndpoint());
    const auto firstToken = AskToken(first, c.user);
    const auto secondToken = AskToken(second, c.user);
    ASSERT_TRUE(firstToken && secondToken);
    EXPECT_NE(*firstToken, *secondToken);

    LoginLogout borrowed = SecureLogin(c.user, c.password, *firstToken);
    auto refused = second.Ask(borrowed);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsLoginSuccessful()) << "the other client's token";

    for (auto [wire, token] : {std::make_pair(&first, *firstToken), std::make_pair(&second, *secondToken)}) {
        LoginLogout login = SecureLogin(c.user, c.password, token);
        auto result = wire->Ask(login);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->IsLoginSuccessful());
    }
    EXPECT_EQ(matrix.Logins(), 2);
}

} // namespace
