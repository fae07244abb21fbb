// The model's payload headers name their namespace unqualified; they come
// before anything that declares OrvelBridge classes of the same names.
#include "Model/IntercomConfiguration.h"

#include "DataSources/IntercomClient.h"

#include "Utility/ConverterUtility.h"
#include "comm/AuthenticationModels.h"
#include "comm/Change.h"
#include "comm/Intercom.h"
#include "comm/IntercomSizeModel.h"
#include "comm/KeltoSession.h"
#include "comm/KeyActivityModel.h"
#include "comm/QueryDataSet.h"
#include "comm/ScheduledSession.h"
#include "comm/UdpEndpoint.h"
#include "messages/LoginMessages.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/udp.hpp>

#include <Poco/LogStream.h>

#include <cstddef>
#include <cstdint>

namespace OrvelBridge {

namespace {

// Whether two plain logins carry one password. Their 80 bytes are scrambled,
// and after the password's terminating 0 they hold a pad that the client
// draws anew each second: only the bytes up to that 0 are the password.
bool SamePlainPassword(const std::vector<std::byte>& a, const std::vector<std::byte>& b)
{
    const uint32_t key = BrimbleMessages::LoginRequest::GetScrambleKey();
    const auto keyByte = [key](std::size_t j) { return std::byte((key >> (8 * (j % 4))) & 0xFFu); };
    for (std::size_t j = 0;; ++j) {
        const bool endOfA = j == a.size() || (a[j] ^ keyByte(j)) == std::byte{0};
        const bool endOfB = j == b.size() || (b[j] ^ keyByte(j)) == std::byte{0};
        if (endOfA || endOfB)
            return endOfA && endOfB;
        if (a[j] != b[j])
            return false;
    }
}

} // namespace

IntercomClient::IntercomClient(const boost::asio::ip::address_v4& address)
    : IntercomClient(address.to_uint(), MatrixPort, nullptr)
{
}

IntercomClient::IntercomClient(const UdpEndpoint& endpoint) : IntercomClient(endpoint, nullptr) {}

IntercomClient::IntercomClient(const UdpEndpoint& endpoint, std::shared_ptr<OrvelComm::ISessionClock> clock)
    : IntercomClient(endpoint.address().is_v4() ? endpoint.address().to_v4().to_uint() : 0u, endpoint.port(),
          std::move(clock))
{
}

IntercomClient::IntercomClient(uint32_t address, uint16_t port, std::shared_ptr<OrvelComm::ISessionClock> clock)
    : Client(address)
    , _address(address)
    , _port(port)
    , _unsecure(std::make_unique<OrvelComm::UnsecureAuthenticationModel>())
    , _secure(std::make_unique<OrvelComm::SecureAuthenticationModel>())
{
    auto intercom = std::make_unique<OrvelComm::Intercom>(address, port);
    _intercom = intercom.get();
    _session = OrvelComm::CreateScheduledSession(OrvelComm::UdpEndpoint{address, port}, std::move(intercom),
        std::move(clock));
    GetLiveConfig().SetConfigurationSource(Model::IntercomConfigurationSource::LiveIntercom);
    InitializeEventHandlers();
}

IntercomClient::~IntercomClient()
{
    RemoveAllSubscriptions();
    // The session stops itself (bounded) when it is destroyed.
    _session.reset();
}

void IntercomClient::InitializeEventHandlers()
{
    Model::IntercomConfiguration& live = GetLiveConfig();
    OrvelComm::IntercomConfiguration& copy = _intercom->GetConfig();
    EventSubscriptions subscriptions;
    // The state notification goes through the virtual slot, so that a derived
    // source sees it.
    subscriptions.emplace_back(_session->GetSessionStateChanged().Subscribe(
        [this](const OrvelComm::SessionModel& model) { OnSessionStateChanged(model); }));
    subscriptions.emplace_back(_session->GetSecureAuthParametersNeeded().Subscribe(
        [this](OrvelComm::SecureAuthenticationModel& model) { OnSecurePasswordHashNeeded(model); }));
    // The data-received road: copy to live root on the transport thread.
    subscriptions.emplace_back(copy.GetIntercomConfigurationReceived().Subscribe(
        [&live](Kelto::Model::IntercomConfigurationModel* record) { live.OnConfigurationReceived(record); }));
    subscriptions.emplace_back(copy.GetFrameDataReceived().Subscribe(
        [&live](const Kelto::Model::FrameTableModel* record) { live.OnFrameDataReceived(record); }));
    subscriptions.emplace_back(copy.GetFunctionListDataReceived().Subscribe(
        [&live](unsigned char matrix, Kelto::Model::FunctionListModel* record) {
            live.OnFunctionListDataReceived(matrix, record);
        }));
    subscriptions.emplace_back(copy.GetFunctionDataReceived().Subscribe(
        [&live](unsigned char matrix, Kelto::Model::FunctionModel* record) {
            live.OnFunctionDataReceived(matrix, record);
        }));
    subscriptions.emplace_back(copy.GetCapabilities().GetIntercomCapabilitiesReceived().Subscribe(
        [&live](Kelto::Model::IntercomCapabilitiesModel* record) { live.OnCapabilitiesReceived(record); }));
    subscriptions.emplace_back(copy.GetPortModelReceived().Subscribe(
        [&live](unsigned short port, Kelto::Model::PortModel* record) { live.OnPortModelDataReceived(port, record); }));
    subscriptions.emplace_back(copy.GetKeypanelModelReceived().Subscribe(
        [&live](unsigned short port, unsigned char keypanel, const Kelto::Model::KeypanelModel* record) {
            live.OnKeypanelModelDataReceived(port, keypanel, record);
        }));
    subscriptions.emplace_back(copy.GetKeyActivityReceived().Subscribe(
        [&live](unsigned short port, unsigned char keypanel, unsigned char key,
            const OrvelComm::KeyActivityModel* activity) {
            if (activity != nullptr)
                live.OnKeyActivityDataReceived(port, keypanel, key, activity->talkActive, activity->listenActive);
        }));
    subscriptions.emplace_back(copy.GetKeyDataReceived().Subscribe(
        [&live](unsigned short port, unsigned char page, unsigned char key, Kelto::Model::KeyModel* record) {
            live.OnKeyModelDataReceived(port, page, key, record);
        }));
    // The five lists: an index and a record each, into the live root's handler of that list.
    const auto forwardList = [&subscriptions, &live](auto& event, auto handler) {
        subscriptions.emplace_back(
            event.Subscribe([&live, handler](unsigned short index, auto* record) { (live.*handler)(index, record); }));
    };
    forwardList(copy.GetPartyLineDataReceived(), &Model::IntercomConfiguration::OnPartyLineModelDataReceived);
    forwardList(copy.GetIFBDataReceived(), &Model::IntercomConfiguration::OnIFBModelDataReceived);
    forwardList(copy.GetSpecialListDataReceived(), &Model::IntercomConfiguration::OnSpecialListModelDataReceived);
    forwardList(copy.GetIFBSpecialListDataReceived(), &Model::IntercomConfiguration::OnIFBSpecialListModelDataReceived);
    forwardList(copy.GetAssignmentGroupDataReceived(), &Model::IntercomConfiguration::OnAssignmentGroupModelDataReceived);
    subscriptions.emplace_back(copy.GetIntercomSizeParametersReceived().Subscribe(
        [&live](OrvelComm::IntercomSizeModel* record) { live.OnIntercomSizeParametersReceived(record); }));
    // A refused batch has left the session; its edits go back to the
    // connections that applied them.
    subscriptions.emplace_back(_session->GetChangeApplicationFailed().Subscribe([this](const std::string& reason) {
        GetLogStream().error() << "IntercomClient: Error: changes not applied on " << GetIntercomAddressText() << ": "
                               << reason << std::endl;
        std::vector<AppliedEdits> edits;
        for (auto& owner : _intercom->TakeRefusedChangeOwners())
            edits.push_back(std::static_pointer_cast<const Model::IntercomConfiguration>(owner));
        _changesRefused(reason, edits);
    }));
    std::lock_guard<std::mutex> lock(_subscriptionsMutex);
    _subscriptions = std::move(subscriptions);
}

void IntercomClient::Start()
{
    _session->Start();
}

void IntercomClient::Stop()
{
    RemoveAllSubscriptions();
    _session->Stop();
}

void IntercomClient::Pause()
{
    _session->Pause();
}

void IntercomClient::RemoveAllSubscriptions()
{
    EventSubscriptions ended;
    {
        std::lock_guard<std::mutex> lock(_subscriptionsMutex);
        ended.swap(_subscriptions);
    }
    // Released outside the lock: a raise in flight finishes its call.
}

void IntercomClient::ApplyChanges()
{
    _session->ApplyPendingChanges();
}

void IntercomClient::ApplyChangesOf(std::shared_ptr<const Model::IntercomConfiguration> edits)
{
    if (edits)
        _intercom->ClaimPendingChanges(std::shared_ptr<const void>(std::move(edits)));
    _session->ApplyPendingChanges();
}

void IntercomClient::AddChange(std::unique_ptr<OrvelComm::Change>&& change)
{
    if (!change)
        return;
    if (change->IsImmediate()) {
        std::unique_ptr<OrvelComm::Change> owned = std::move(change);
        _session->ApplyImmediateChange(owned.get());
        return;
    }
    _intercom->AddPendingChange(std::move(change));
}

void IntercomClient::ClearMessageQueue()
{
    _session->ClearMessageQueue(true);
}

void IntercomClient::AddSubscription(const OrvelComm::QueryDataSet& set)
{
    _session->AddSubscription(set);
}

void IntercomClient::RemoveSubscription(const OrvelComm::QueryDataSet& set)
{
    _session->RemoveSubscription(set);
}

void IntercomClient::ExecuteQuery(const OrvelComm::QueryDataSet& set)
{
    _session->ExecuteQuery(set);
}

IntercomClient::ConnectionState IntercomClient::GetConnectionState() const
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    return _connectionState;
}

IntercomClient::AuthorizationState IntercomClient::GetAuthState() const
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    return _authState;
}

void IntercomClient::OnSessionStateChanged(const OrvelComm::SessionModel& model)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(_stateMutex);
        if (model.Connection.IsSet()) {
            const ConnectionState state = model.Connection.GetValue();
            changed = state != _connectionState;
            _connectionState = state;
            if (state == ConnectionState::CapabilityConflict && !model.CapabilityCheckResults.empty()) {
                std::vector<std::string> texts;
                for (const auto& item : model.CapabilityCheckResults)
                    texts.push_back(item.ToString());
                std::lock_guard<std::mutex> login(_loginMutex);
                _capabilityConflicts = std::move(texts);
            }
        }
        if (model.Authorization.IsSet()) {
            const AuthorizationState state = model.Authorization.GetValue();
            changed = changed || state != _authState;
            _authState = state;
        }
    }
    if (changed)
        _sessionStateChanged();
}

void IntercomClient::OnSecurePasswordHashNeeded(OrvelComm::SecureAuthenticationModel& received)
{
    OrvelComm::SecureAuthenticationModel held;
    {
        std::lock_guard<std::mutex> lock(_loginMutex);
        if (received.GetUsername() != _secure->GetUsername()) {
            GetLogStream().error() << "OnSecurePasswordHashNeeded: Error: Usernames do not match. Local="
                                   << _secure->GetUsername() << " Intercom=" << received.GetUsername() << std::endl;
            return;
        }
        _secure->SetLoginToken(received.GetLoginToken());
        if (_secure->GetClientLoginToken().empty() && !_secure->RandomizeClientLoginToken()) {
            GetLogStream().error() << "OnSecurePasswordHashNeeded: Error: no client login token: the system's "
                                      "random source failed"
                                   << std::endl;
            return;
        }
        held = *_secure;
    }
    _secureAuthorizationNeeded(held);
}

void IntercomClient::ProcessSetUsername(const std::string& username)
{
    if (username.empty()) {
        GetLogStream().information() << "ProcessSetUsername: Username is empty. Ignoring request." << std::endl;
        return;
    }
    if (GetAuthState() == AuthorizationState::Complete) {
        OrvelComm::SecureAuthenticationModel held;
        {
            std::lock_guard<std::mutex> lock(_loginMutex);
            if (username != _secure->GetUsername())
                return;
            held = *_secure;
        }
        _secureAuthorizationNeeded(held);
        return;
    }
    OrvelComm::SecureAuthenticationModel held;
    bool answerAgain = false;
    {
        std::lock_guard<std::mutex> lock(_loginMutex);
        // The session holds a token for this user and waits for its digest
        // (a second Connect, or the user asked again after a loss): the same
        // tokens are handed out again, since no new token request would go.
        answerAgain = _session->GetAuthenticationState() ==
                          DeviceCommunicationDefinitions::AuthenticationState::NeedSecureParameters &&
                      username == _secure->GetUsername() && !_secure->GetLoginToken().empty();
        if (answerAgain) {
            held = *_secure;
        } else {
            _secure->SetUsername(username);
            _secure->SetLoginToken({});
            _secure->SetClientLoginToken(std::vector<std::byte>{});
            _secure->SetSecureDigest({});
        }
    }
    if (answerAgain) {
        GetLogStream().information()
            << "ProcessSetUsername: a login for this user is under way; its tokens are sent again" << std::endl;
        _secureAuthorizationNeeded(held);
        return;
    }
    _session->SetSecureUsername(username);
}

std::optional<IntercomClient::AuthorizationState> IntercomClient::ProcessLogin(
    const BrimbleMessages::LoginRequest* request)
{
    const std::optional<AuthorizationState> refused = AuthorizationState::InvalidAuth;
    if (request == nullptr)
        return refused;
    if (request->GetUsername().empty()) {
        GetLogStream().information() << "ProcessLogin: Login Username is empty. Ignoring request." << std::endl;
        return refused;
    }
    // Texts are compared, not addresses: "10.0.0.05" is not this matrix.
    const bool sameIntercom = request->GetIntercomIP() == GetIntercomAddressText();
    const std::vector<std::byte> password = ConverterUtility::ToByteVector(request->GetDecodedPassword());
    // Logged in, the session sends no login: the one that went through, sent
    // again, is answered as it was; any other is refused.
    const bool loggedIn = GetAuthState() == AuthorizationState::Complete;
    const auto resend = [&](bool same) { return same ? AuthorizationState::Complete : AuthorizationState::InvalidAuth; };
    OrvelComm::KeltoSession::Credentials taken;
    if (request->GetIsSecure()) {
        OrvelComm::SecureAuthenticationModel held;
        {
            std::lock_guard<std::mutex> lock(_loginMutex);
            if (!sameIntercom || request->GetUsername() != _secure->GetUsername()) {
                GetLogStream().error()
                    << "ProcessLogin: Error: Login Username/Intercom does not match Session Login/Intercom"
                    << std::endl;
                return refused;
            }
            if (loggedIn)
                return resend(password == _secure->GetSecureDigest());
            _secure->SetSecureDigest(password);
            held = *_secure;
        }
        taken = _session->SetSecureSessionParameters(held);
    } else {
        if (!sameIntercom) {
            GetLogStream().error() << "ProcessLogin: Error: Login address does not match intercom" << std::endl;
            return refused;
        }
        OrvelComm::UnsecureAuthenticationModel held;
        {
            std::lock_guard<std::mutex> lock(_loginMutex);
            // A matrix that asked for no login has nothing to compare with.
            if (loggedIn)
                return resend(_unsecure->GetUsername().empty() ||
                              (request->GetUsername() == _unsecure->GetUsername() &&
                                  SamePlainPassword(password, _unsecure->GetPassword())));
            _unsecure->SetUsername(request->GetUsername());
            _unsecure->SetPassword(password);
            held = *_unsecure;
        }
        taken = _session->SetUnsecureSessionCredentials(held);
    }
    switch (taken) {
    case OrvelComm::KeltoSession::Credentials::LoginQueued:
        return std::nullopt;
    case OrvelComm::KeltoSession::Credentials::Ignored:
        // The session holds other tokens (or none, after a refusal): these
        // were used. The client asks for new ones.
        return refused;
    case OrvelComm::KeltoSession::Credentials::Kept:
        break;
    }
    // Kept for a login under way or to come, whose result answers this one
    // too; a state that waits for another kind of login answers now.
    const AuthorizationState state = GetAuthState();
    if (state == AuthorizationState::NeedSecureAuth || state == AuthorizationState::NeedInsecureAuth ||
        state == AuthorizationState::InvalidAuth)
        return state;
    return std::nullopt;
}

boost::asio::ip::address_v4 IntercomClient::GetIntercomAddress() const
{
    return boost::asio::ip::address_v4(_address);
}

std::string IntercomClient::GetIntercomAddressText() const
{
    return GetIntercomAddress().to_string();
}

std::string IntercomClient::GetSessionUsername() const
{
    std::lock_guard<std::mutex> lock(_loginMutex);
    const std::string secure = _secure->GetUsername();
    return secure.empty() ? _unsecure->GetUsername() : secure;
}

std::vector<std::string> IntercomClient::GetCapabilityConflicts() const
{
    std::lock_guard<std::mutex> lock(_loginMutex);
    return _capabilityConflicts;
}

bool IntercomClient::PopulateUnconfigurableFileParameters(Kelto::Model::IntercomModel& model) const
{
    return _intercom->GetConfig().PopulateUnconfigurableFileParameters(model);
}

void IntercomClient::ResetUnconfigurableFileParametersDataReady()
{
    _intercom->GetConfig().ResetUnconfigurableFileParametersDataReady();
}

} // namespace OrvelBridge
