// The real orvelbridge program, started with HOME in a temporary folder and
// spoken to over TLS websocket on loopback.
#include "CoreTestSupport.h"

#include "MessageTestSupport.h"
#include "TestSupport.h"

#include "comm/UdpEndpoint.h"
#include "core/KeltoMessage.h"
#include "messages/Messages.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <sys/stat.h>

#include <memory>
#include <sstream>
#include <vector>

using namespace CoreTest;
using MessageTest::FromText;
using MessageTest::Write;
using ServerTest::TestClient;

namespace {

// Generous beside the program's own 15 s: sanitizer builds start and stop slowly.
constexpr auto StopBound = 30s;

std::string Sha256OfCertificate(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (certificate == nullptr)
        return "";
    unsigned char* der = nullptr;
    const int length = i2d_X509(certificate, &der);
    X509_free(certificate);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(der, static_cast<std::size_t>(length), digest, &size, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    char hex[3];
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        text += hex;
    }
    return text;
}

// The next message of the given type (others, such as updates, are skipped).
std::shared_ptr<BrimbleMessages::ZorvanMessage> NextOfType(TestClient& client, BrimbleAPI::MessageTypes type,
    std::chrono::milliseconds timeout = ServerTest::Patience)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        auto text = client.NextText(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()));
        if (!text)
            break;
        auto message = FromText(*text);
        if (message && message->GetMessageType() == type)
            return message;
    }
    return nullptr;
}

std::string EndpointRequest()
{
    return Write(BrimbleMessages::ZorvanMessage(BrimbleAPI::RequestEndpointInformation));
}

class BridgeProgram : public ::testing::Test {
protected:
    void Start(std::vector<std::string> arguments = {"--port=0", "--listen=127.0.0.1"})
    {
        bridge = std::make_unique<BridgeProcess>(home, std::move(arguments));
        port = bridge->WaitListening();
        ASSERT_GT(port, 0) << bridge->Console();
    }

    // SIGTERM ends the program with status 0 within the bound.
    void ExpectCleanStop(int signal = SIGTERM)
    {
        bridge->Signal(signal);
        const auto status = bridge->WaitExit(StopBound);
        ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
        EXPECT_EQ(*status, 0) << bridge->Console();
    }

    TemporaryHome home;
    std::unique_ptr<BridgeProcess> bridge;
    int port = 0;
};

TEST_F(BridgeProgram, FirstStartWritesDefaultsLogsInOrderAndAnswersEndpointInformation)
{
    Start();
    EXPECT_EQ(ReadFile(home.Orvel() + "bridge.conf"),
        R"({"allowRemoteConnections":false,"loggingLevel":"information","maximumFileSize":104857600,"timeout":90})");

    const std::string log = home.Log();
    const std::vector<std::string> ordered = {"LOGGER INTIALIZED...", "READ CONFIGURATION FILE...",
        "STARTING SERVER...", "APPLICATION VERSION: 1.3.0", "OrvelBridge: Starting..."};
    std::size_t at = 0;
    for (const auto& line : ordered) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n" << log;
        at = found;
    }
    EXPECT_EQ(CountOf(log, "Worker thread started!"), 0u) << "debug lines stay out at level information";
    EXPECT_EQ(CountOf(log, "any host on the network"), 0u);

    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    client.Send(EndpointRequest());
    auto answer = NextOfType(client, BrimbleAPI::EndpointInformationResponse);
    ASSERT_TRUE(answer);
    const auto& endpoint = dynamic_cast<const BrimbleMessages::EndpointInformationResponse&>(*answer);
    EXPECT_EQ(endpoint.GetApplicationVersion(), "1.3.0");
    EXPECT_FALSE(endpoint.GetBrimbleAPIVersion().empty());
    // A read a client sends by the hundred writes no lines at this level (the
    // line would come before the answer).
    EXPECT_EQ(CountOf(home.Log(), "Processing RequestEndpointInformation"), 0u);

    // The fingerprint of the certificate the connection was presented.
    const std::string fingerprintFile = home.Orvel() + "bridge-certificate.sha256";
    EXPECT_EQ(ReadFile(fingerprintFile), Sha256OfCertificate(client.CertificatePem()) + "\n");
    struct stat info {};
    ASSERT_EQ(::stat(fingerprintFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ExpectCleanStop();
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_EQ(client.CloseCode(), 1000);
    EXPECT_EQ(client.CloseReason(), "Shutdown socket close");
    // The accept the stop cancels and the connection it shuts down are
    // expected: a clean stop writes no error lines.
    const std::string stopped = home.Log();
    for (const char* error : {"[error]", "[fatal]", "[fail]", "handle_accept", "async_shutdown", "Error"})
        EXPECT_EQ(CountOf(stopped, error), 0u) << error << " in\n" << stopped;
}

TEST_F(BridgeProgram, EveryStartReplacesTheFingerprintOfItsNewCertificate)
{
    ::mkdir(home.Orvel().c_str(), 0755);
    WriteFile(home.Orvel() + "bridge-certificate.sha256", "stale\n");
    Start();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    EXPECT_EQ(ReadFile(home.Orvel() + "bridge-certificate.sha256"), Sha256OfCertificate(client.CertificatePem()) + "\n");
    ExpectCleanStop(SIGINT);
}

TEST_F(BridgeProgram, MalformedUnknownAndUnhandledMessagesLeaveTheBridgeServing)
{
    Start();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    client.Send("this is not JSON");
    client.Send("[1, 2, 3]");
    client.Send(R"({"messageType": 9999})");
    client.Send(R"({"messageType": "36"})");
    client.Send(R"({"messageType": 37, "applicationVersion": "9.9.9"})"); // a response: ignored
    client.Send(R"({"messageType": 1, "portIndex": "twelve"})");
    client.Send(Write(BrimbleMessages::PortRequest(12)));
    client.Send(std::string("\x00\x01\x02", 3), ServerTest::TestClient::Binary);
    client.Send(EndpointRequest());

    auto answer = NextOfType(client, BrimbleAPI::EndpointInformationResponse);
    ASSERT_TRUE(answer) << home.Log();
    // A read before any intercom is selected logs why nothing comes back; its
    // request line is a debug line.
    EXPECT_TRUE(home.WaitForLog("  Error: ClientConfig not created."));
    EXPECT_EQ(CountOf(home.Log(), "Processing PortRequest"), 0u);
    EXPECT_EQ(CountOf(home.Log(), "Processing EndpointInformationResponse"), 0u);
    ExpectCleanStop();
}

// A request the bridge refuses past a bound (nested too deep, too many
// values) is answered with a failure naming it and the bound, before its
// frame is dropped or its connection closed; the log line names both.
TEST_F(BridgeProgram, ARequestPastABoundIsAnsweredWithAFailure)
{
    Start();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    const auto failureOf = [&client]() -> std::string {
        const auto answer = NextOfType(client, BrimbleAPI::MessageResponse);
        if (!answer)
            return "no answer";
        const auto& response = dynamic_cast<const BrimbleMessages::MessageResponse&>(*answer);
        EXPECT_EQ(response.GetStatus(), BrimbleAPI::MessageStatus::GeneralFailure);
        return response.GetErrorMessage();
    };
    const std::string nested = " refused: its frame is nested deeper than 1000 levels of arrays and objects.";

    // Every request type, its list's element nested 100,000 deep.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::vector<BrimbleAPI::MessageTypes> requests;
#define ORVEL_HANDLED_REQUEST(type, Request, timing, lines) requests.push_back(BrimbleAPI::type);
#include "core/HandledRequests.def"
#undef ORVEL_HANDLED_REQUEST
    for (const BrimbleAPI::MessageTypes type : requests) {
        std::ostringstream name;
        name << type;
        client.Send(R"({"messageType":)" + std::to_string(type) + R"(,"requestId":42,"resource":[{},)" + deep + "]}");
        EXPECT_EQ(failureOf(), name.str() + " (request id 42)" + nested);
    }
    // Without an id, and with a type that is no request.
    client.Send("{\"resource\":" + deep + ",\"messageType\":38}");
    EXPECT_EQ(failureOf(), "MatrixListRequest" + nested);
    client.Send("{\"messageType\":37,\"requestId\":1,\"resource\":" + deep + "}");
    client.Send(EndpointRequest());
    const auto next = client.NextText();
    ASSERT_TRUE(next);
    EXPECT_EQ(FromText(*next)->GetMessageType(), BrimbleAPI::EndpointInformationResponse)
        << "nothing answers the response, and the connection serves on";
    EXPECT_TRUE(home.WaitForLog("nested deeper than 1000 levels of arrays and objects; answered PortRequest "
                                "(request id 42) with a failure"));

    std::string zeros = "[0";
    while (zeros.size() < 1024 * 1024)
        zeros += ",0";
    zeros += "]";
    client.Send(R"({"messageType":103,"requestId":9,"fileName":"a.cfg","data":)" + zeros + "}");
    EXPECT_EQ(failureOf(), "OpenFileRequest (request id 9) refused: its frame holds more than 262144 JSON values.");
    ASSERT_TRUE(client.WaitClosed());
    EXPECT_EQ(client.CloseCode(), 1009);
    EXPECT_TRUE(home.WaitForLog("262144 JSON values; answered OpenFileRequest (request id 9) with a failure"));
    ExpectCleanStop();
}

TEST_F(BridgeProgram, IntercomSelectionWithoutADataSourceIsAnsweredUnableToConnect)
{
    Start();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    // Texts that give no data source; the last fails to resolve on this machine
    // alone (an unknown service), so no name server is asked.
    for (const std::string intercom : {"", "0.0.0.0", "localhost:no-such-service-name"}) {
        BrimbleMessages::SetIntercomRequest request;
        request.SetIntercomIP(intercom);
        client.Send(Write(request));
        auto answer = NextOfType(client, BrimbleAPI::SetIntercomResponse);
        ASSERT_TRUE(answer) << "intercom '" << intercom << "'";
        EXPECT_EQ(dynamic_cast<const BrimbleMessages::SetIntercomResponse&>(*answer).GetStatus(),
            BrimbleAPI::IntercomStatus::UnableToConnect)
            << "intercom '" << intercom << "'";
    }
    EXPECT_TRUE(home.WaitForLog("Processing SetIntercomRequest{Intercom=0.0.0.0}"));
    ExpectCleanStop();
}

TEST_F(BridgeProgram, NetworkAdaptersIncludeLoopback)
{
    Start();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    client.Send(Write(BrimbleMessages::ZorvanMessage(BrimbleAPI::NetworkAdaptersRequest)));
    auto answer = NextOfType(client, BrimbleAPI::NetworkAdaptersResponse);
    ASSERT_TRUE(answer);
    const auto& adapters = dynamic_cast<const BrimbleMessages::NetworkAdaptersResponse&>(*answer).GetAdapters();
    bool loopback = false;
    for (const auto& adapter : adapters)
        loopback = loopback || adapter.second == "127.0.0.1";
    EXPECT_TRUE(loopback);
    ExpectCleanStop();
}

TEST_F(BridgeProgram, ManyClientsAreServedInParallelAndAClosingOneDisturbsNobody)
{
    Start();
    constexpr int Clients = 6;
    constexpr int Requests = 25;
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<TestClient>(port));
        ASSERT_TRUE(clients.back()->WaitOpen());
    }
    EXPECT_TRUE(home.WaitForLog("There are now 6 open connections."));

    // One more connection floods the worker and leaves at once.
    {
        TestClient leaving(port);
        ASSERT_TRUE(leaving.WaitOpen());
        for (int r = 0; r < 200; ++r)
            leaving.Send(r % 2 ? EndpointRequest() : Write(BrimbleMessages::PortRequest(r)));
    }

    for (int r = 0; r < Requests; ++r) {
        for (auto& client : clients)
            client->Send(EndpointRequest());
    }
    for (auto& client : clients) {
        for (int r = 0; r < Requests; ++r)
            ASSERT_TRUE(NextOfType(*client, BrimbleAPI::EndpointInformationResponse)) << "answer " << r;
    }
    EXPECT_TRUE(home.WaitForLog("Connection closed."));
    ExpectCleanStop();
    for (auto& client : clients) {
        EXPECT_TRUE(client->WaitClosed());
        EXPECT_EQ(client->CloseCode(), 1000);
    }
}

TEST_F(BridgeProgram, RemoteConnectionsAllowedAreAnnouncedInTheLog)
{
    ::mkdir(home.Orvel().c_str(), 0755);
    WriteFile(home.Orvel() + "bridge.conf", R"({"allowRemoteConnections": true, "loggingLevel": "debug"})");
    Start();
    EXPECT_TRUE(home.WaitForLog("any host on the network can connect to this bridge and change intercoms"));
    EXPECT_TRUE(home.WaitForLog("Worker thread started!")) << "debug level from the settings";
    EXPECT_TRUE(home.WaitForLog("OrvelBridge: Started"));
    // At debug level the reads' request lines are there.
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    client.Send(Write(BrimbleMessages::PortRequest(12)));
    client.Send(EndpointRequest());
    ASSERT_TRUE(NextOfType(client, BrimbleAPI::EndpointInformationResponse));
    EXPECT_TRUE(home.WaitForLog("Processing PortRequest{Port=12}"));
    EXPECT_TRUE(home.WaitForLog("Processing RequestEndpointInformation"));
    ExpectCleanStop();
}

TEST_F(BridgeProgram, APortInUseEndsTheProgramWithAReason)
{
    const int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(blocker, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length);
    const int taken = ntohs(address.sin_port);

    // The fingerprint of the bridge that holds the port stays its own.
    ::mkdir(home.Orvel().c_str(), 0755);
    WriteFile(home.Orvel() + "bridge-certificate.sha256", "running bridge\n");

    bridge = std::make_unique<BridgeProcess>(
        home, std::vector<std::string>{"--port=" + std::to_string(taken), "--listen=127.0.0.1"});
    const auto status = bridge->WaitExit(60s);
    ::close(blocker);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 70) << "EX_SOFTWARE, as the README states";
    EXPECT_TRUE(home.WaitForLog("the websocket server cannot listen on port " + std::to_string(taken)));
    EXPECT_EQ(ReadFile(home.Orvel() + "bridge-certificate.sha256"), "running bridge\n");
}

// A UDP socket on the matrices' port at a loopback address of this test
// program's own (parallel runs each have theirs).
class MatrixPortListener {
public:
    MatrixPortListener()
    {
        const auto pid = static_cast<std::uint32_t>(::getpid());
        address_ = 0x7F000000u | ((1 + ((pid >> 16) & 0x7F)) << 16) | (pid & 0xFFFF);
        socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(OrvelComm::UdpEndpoint::kMatrixPort);
        at.sin_addr.s_addr = htonl(address_);
        bound_ = ::bind(socket_, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    }
    ~MatrixPortListener() { ::close(socket_); }

    bool Bound() const { return bound_; }
    std::string Address() const { return OrvelComm::AddressToString(address_); }
    // The type of the next datagram, 0 when none came in time.
    int NextType(std::chrono::milliseconds timeout)
    {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(timeout.count())) != 1)
            return 0;
        unsigned char bytes[2048];
        const ssize_t length = ::recv(socket_, bytes, sizeof bytes, 0);
        return length > 0 ? static_cast<int>(Kelto::KeltoMessage::GetMessageType(bytes, static_cast<int>(length))) : 0;
    }

private:
    std::uint32_t address_ = 0;
    int socket_ = -1;
    bool bound_ = false;
};

TEST_F(BridgeProgram, DiscoveryBroadcastsToTheAddressItWasGiven)
{
    MatrixPortListener matrices;
    ASSERT_TRUE(matrices.Bound()) << matrices.Address();
    Start({"--port=0", "--listen=127.0.0.1", "--discovery-broadcast=" + matrices.Address()});
    EXPECT_TRUE(home.WaitForLog("Discovery broadcasts to " + matrices.Address()));
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    client.Send(Write(BrimbleMessages::ZorvanMessage(BrimbleAPI::IntercomQueryStart)));
    constexpr int NetworkBroadcast = 222;
    EXPECT_EQ(matrices.NextType(30s), NetworkBroadcast);
    ExpectCleanStop();
}

TEST(BridgeProgramOptions, TestBridgesDiscoverOnLoopbackAndABadAddressEndsTheProgram)
{
    {
        TemporaryHome home;
        BridgeProcess bridge(home);
        ASSERT_GT(bridge.WaitListening(), 0) << bridge.Console();
        EXPECT_TRUE(home.WaitForLog("Discovery broadcasts to 127.255.255.255"));
    }
    for (const char* address : {"0.0.0.0", "10.1.2", "every-interface"}) {
        TemporaryHome home;
        BridgeProcess bridge(home, {"--port=0", "--listen=127.0.0.1", std::string("--discovery-broadcast=") + address});
        const auto status = bridge.WaitExit(20s);
        ASSERT_TRUE(status.has_value()) << address;
        EXPECT_NE(*status, 0) << address;
        EXPECT_NE(bridge.Console().find("discovery broadcast address"), std::string::npos) << bridge.Console();
    }
}

TEST(BridgeProgramOptions, HelpDescribesThePortAndEnds)
{
    TemporaryHome home;
    BridgeProcess bridge(home, {"--help"});
    const auto status = bridge.WaitExit(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_NE(bridge.Console().find("--port"), std::string::npos) << bridge.Console();
    EXPECT_NE(bridge.Console().find("--discovery-broadcast"), std::string::npos) << bridge.Console();
}

} // namespace
