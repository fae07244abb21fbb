// Reading a port of a live intercom through the real orvelbridge program, as
// a keypanel editor opens it: the matrix is asked for the port's keypanels
// only once the port is subscribed, and answers them late, one read after
// another. The first answer lists the keypanels; the port's reads go out once.

#include "LiveTestSupport.h"
#include "ProgramSessionSupport.h"

#include "core/CapabilityUtility.h"
#include "messages/KeyFlagMessages.h"
#include "model/definitions/KeypanelDefinitions.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

using namespace ProgramTest;
using LiveTest::FakeMatrix;
using LiveTest::ReceivedRequest;
using LiveTest::Replies;

namespace {

constexpr uint16_t kSetupPageMappingRead = 329, kDetectedTypesRead = 463, kConfiguredTypesRead = 464;
constexpr auto kKeyRestrictsRead = static_cast<uint16_t>(Kelto::Message::KeyRestrictedRequest::kMessageType);
constexpr uint16_t kKeyStatesRead = 103;
constexpr auto kKeyLatchDisablesRead = static_cast<uint16_t>(Kelto::Message::DigitalLockRequest::kMessageType);
constexpr auto kLateBy = 300ms;
constexpr int kKeypanelsPerPort = 1; // the small matrix's identity

// Datagrams a matrix sends some time after the request, in the order they fall due.
class LateAnswers {
public:
    explicit LateAnswers(FakeMatrix& matrix) : matrix_(matrix), thread_([this] { Run(); }) {}
    ~LateAnswers() { Stop(); }

    // Sends nothing more; Send may still be called until the matrix's thread ends.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    // Called on the matrix's thread; notifies under the lock, so that the
    // destructor's lock comes after it.
    void Send(OrvelTest::Bytes datagram, std::chrono::milliseconds after)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due_.emplace(std::chrono::steady_clock::now() + after, std::move(datagram));
        wake_.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (due_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const auto next = due_.begin();
            if (wake_.wait_until(lock, next->first) == std::cv_status::no_timeout)
                continue;
            OrvelTest::Bytes datagram = std::move(next->second);
            due_.erase(next);
            lock.unlock();
            matrix_.SendToClient(datagram);
            lock.lock();
        }
    }

    FakeMatrix& matrix_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<std::chrono::steady_clock::time_point, OrvelTest::Bytes> due_;
    bool stop_ = false;
    std::thread thread_;
};

uint16_t CapabilityNumber(Kelto::Capability capability)
{
    for (uint16_t n = 0; n < 240; ++n)
        if (Kelto::CapabilityUtility::MapVESKCapabilityToKeltoCapability(n) == capability)
            return n;
    ADD_FAILURE() << "no number for the capability";
    return 0;
}

// The first port of a read-out's range (its body starts with the range).
uint16_t RangeStart(const ReceivedRequest& request)
{
    return request.body.size() < 2 ? 0xFFFF : static_cast<uint16_t>(request.body[0] << 8 | request.body[1]);
}

// The answer to a setup page mapping or keypanel type read: every position
// holds a 16-key panel showing setup page 0. It carries the values only; the
// range is the request's.
OrvelTest::Bytes KeypanelAnswer(const ReceivedRequest& r)
{
    OrvelTest::Bytes body;
    const uint16_t count = r.body.size() >= 4 ? static_cast<uint16_t>(r.body[2] << 8 | r.body[3]) : 0;
    for (unsigned slot = 0; slot < count * 4u; ++slot) {
        if (r.type == kSetupPageMappingRead)
            body.push_back(0);
        else
            LiveTest::Bodies::U16(body, Kelto::KeypanelDefinitions::KP_PANEL16_006);
    }
    body.resize(body.size() + 64, 0);
    return LiveTest::AnswerTo(r, body);
}

// The small matrix, reporting keypanel types too, whose setup page mapping and
// keypanel types come late: every position holds a 16-key panel showing
// setup page 0.
class LivePortRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        OrvelTest::ScriptSmallLiveMatrix(matrix);
        std::vector<uint16_t> capabilities = LiveTest::PassingCapabilities();
        for (auto capability : {Kelto::Capability::KEYPANEL_TYPES, Kelto::Capability::MORE_KP_TYPES})
            capabilities.push_back(CapabilityNumber(capability));
        matrix.OnRequest(LiveTest::kCapabilities, [capabilities](const ReceivedRequest& r) {
            return Replies{LiveTest::AnswerTo(r, LiveTest::Bodies::Capabilities(capabilities))};
        });
        for (uint16_t type : {kSetupPageMappingRead, kDetectedTypesRead, kConfiguredTypesRead}) {
            matrix.OnRequest(type, [this](const ReceivedRequest& r) {
                late.Send(KeypanelAnswer(r), kLateBy);
                return Replies{};
            });
        }
        ASSERT_TRUE(session.Ready()) << session.Describe();

        BrimbleMessages::SetIntercomRequest select;
        select.SetIntercomIP("127.0.0.1:" + std::to_string(matrix.GetEndpoint().port));
        session.Send(select);
        ASSERT_TRUE(session.Next(BrimbleAPI::SetIntercomResponse)) << session.Describe();
        BrimbleMessages::LoginRequest login(false);
        login.SetUsername("operator");
        login.SetIntercomIP("127.0.0.1");
        login.SetPassword("secret");
        session.Send(login);
        auto loggedIn = session.Next<BrimbleMessages::LoginResponse>(BrimbleAPI::LoginResponse);
        ASSERT_TRUE(loggedIn) << session.Describe();
        ASSERT_EQ(loggedIn->GetLoginStatus(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();
    }

    void TearDown() override
    {
        // No responder reaches the late answers once they are gone.
        for (uint16_t type : {kSetupPageMappingRead, kDetectedTypesRead, kConfiguredTypesRead})
            matrix.ClearResponder(type);
        late.Stop();
        const auto status = session.Stop();
        ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
        EXPECT_EQ(*status, 0) << session.Describe();
    }

    // Every keypanel the answer lists has its types and setup page, and the
    // read did not give up waiting for them.
    void ExpectEveryKeypanelComplete(BrimbleMessages::PortResponse& port)
    {
        const auto& keypanels = port.GetPort().GetKeyPanelInfo();
        EXPECT_FALSE(keypanels.empty()) << session.Describe();
        for (const auto& keypanel : keypanels) {
            SCOPED_TRACE(keypanel.GetKeyPanelIndex());
            EXPECT_LT(keypanel.GetKeyPanelIndex(), kKeypanelsPerPort);
            EXPECT_TRUE(keypanel.GetConfiguredKeypanelType().IsSet());
            if (keypanel.GetConfiguredKeypanelType().IsSet()) {
                EXPECT_EQ(static_cast<int>(keypanel.GetConfiguredKeypanelType().GetValue()),
                          static_cast<int>(Kelto::KeypanelDefinitions::KP_PANEL16_006));
            }
            EXPECT_TRUE(keypanel.GetDetectedKeypanelType().IsSet());
            EXPECT_TRUE(keypanel.GetSetupPageIndex().IsSet());
            if (keypanel.GetSetupPageIndex().IsSet()) {
                EXPECT_EQ(keypanel.GetSetupPageIndex().GetValue(), 0);
            }
        }
        EXPECT_EQ(session.Home().Log().find("keypanel data not yet populated"), std::string::npos);
    }

    std::shared_ptr<BrimbleMessages::PortResponse> ReadPort(int index)
    {
        BrimbleMessages::PortRequest request(index);
        request.SetRequestId(2);
        session.Send(request);
        return session.Next<BrimbleMessages::PortResponse>(BrimbleAPI::PortResponse);
    }

    // Declared before the matrix, so that it outlives the matrix's thread: a
    // responder call already under way may still reach it.
    LateAnswers late{matrix};
    FakeMatrix matrix;
    ProgramSession session;
};

TEST_F(LivePortRead, TheFirstReadOfAPortListsTheKeypanelsTheMatrixAnswersLate)
{
    matrix.ClearRequests();
    auto port = ReadPort(3);
    ASSERT_TRUE(port) << session.Describe();
    EXPECT_EQ(port->GetResponseId(), 2);
    const auto requests = matrix.Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const ReceivedRequest& r) {
        return r.type == kConfiguredTypesRead && RangeStart(r) == 3;
    })) << "the types are asked once the port is subscribed";

    const auto& keypanels = port->GetPort().GetKeyPanelInfo();
    ASSERT_FALSE(keypanels.empty()) << session.Describe();
    ExpectEveryKeypanelComplete(*port);

    // The same port again: the same keypanels, at once.
    auto again = ReadPort(3);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetPort().GetKeyPanelInfo().size(), keypanels.size());
}

// A matrix may answer a read only after many later requests went out: here
// the detected types come once ten more requests have arrived. A message of
// the matrix's own, sent as it takes the read, lets the session go on.
TEST_F(LivePortRead, ADetectedTypesAnswerAfterTenLaterRequestsIsNotLost)
{
    constexpr size_t kLaterRequests = 10;
    matrix.OnRequest(kDetectedTypesRead, [](const ReceivedRequest& r) {
        ReceivedRequest own = r;
        own.type = LiveTest::kIPParameters;
        own.number = static_cast<uint16_t>((r.number + 1024) % 2048);
        return Replies{LiveTest::AnswerTo(own, LiveTest::Bodies::IPParameters())};
    });
    matrix.ClearRequests();
    std::thread release([this] {
        ReceivedRequest held;
        const bool due = matrix.WaitFor([&](const std::vector<ReceivedRequest>& requests) {
            const auto read = std::find_if(requests.begin(), requests.end(),
                                           [](const ReceivedRequest& r) { return r.type == kDetectedTypesRead; });
            if (read == requests.end() || static_cast<size_t>(requests.end() - read) <= kLaterRequests)
                return false;
            held = *read;
            return true;
        });
        if (due)
            matrix.SendToClient(KeypanelAnswer(held));
    });
    auto port = ReadPort(3);
    release.join();
    ASSERT_TRUE(port) << session.Describe();
    ExpectEveryKeypanelComplete(*port);
}

// Selecting a port reads each of its values once: what its read-out asked
// comes again only a whole period later (key states, every 2 seconds, are
// the one thing polled within the first seconds).
TEST_F(LivePortRead, SelectingAPortReadsEachOfItsValuesOnce)
{
    matrix.ClearRequests();
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(ReadPort(5)) << session.Describe();
    // Seconds 0 to 4 of the subscription: the offsets of the rows whose
    // period is 5 seconds or more.
    std::this_thread::sleep_until(asked + 4500ms);
    const auto requests = matrix.Requests();
    std::map<std::pair<uint16_t, OrvelTest::Bytes>, int> sent;
    for (const auto& request : requests)
        if (!request.resend)
            ++sent[{request.type, request.body}];
    // Function restrictions, setup page mapping, GPIO, key assignments, crosspoint
    // volumes, default view, tone, privacy, do not interrupt, BRASK, the
    // trims of the port-wide view the first port brings, the keypanel types
    // (detected and configured), key restrictions and key latch disables.
    const uint16_t onceOnly[] = {23,  kSetupPageMappingRead, 177, 179, 94, 184, 21, 172, 244, 120, 71,
                                 kDetectedTypesRead, kConfiguredTypesRead, kKeyRestrictsRead, kKeyLatchDisablesRead};
    std::map<uint16_t, int> checked;
    for (const auto& [key, count] : sent) {
        if (std::find(std::begin(onceOnly), std::end(onceOnly), key.first) == std::end(onceOnly))
            continue;
        ++checked[key.first];
        EXPECT_EQ(count, 1) << "request " << key.first << " sent " << count << " times";
    }
    EXPECT_GE(checked.size(), 13u) << session.Describe();
    for (uint16_t type : {kDetectedTypesRead, kConfiguredTypesRead, kKeyRestrictsRead})
        EXPECT_EQ(checked.count(type), 1u) << "request " << type << " not sent";

    // The key states have been read by now; they cover more keys than the
    // port's one keypanel has and add no keypanel.
    EXPECT_GE(std::count_if(requests.begin(), requests.end(),
                            [](const ReceivedRequest& r) { return r.type == kKeyStatesRead; }),
              1);
    auto again = ReadPort(5);
    ASSERT_TRUE(again) << session.Describe();
    ExpectEveryKeypanelComplete(*again);
}

} // namespace
