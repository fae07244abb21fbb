// The connection and authentication state machines as tables of
// (state, input) -> (next state, datagrams sent), driven on the test thread.

#include "SessionMessageTypes.h"
#include "SessionTestSupport.h"
#include "messages/DescriptionMessages.h"
#include "messages/SystemCommandMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace OrvelTest;
using CS = OrvelComm::KeltoSession::ConnectionState;
using AS = OrvelComm::KeltoSession::AuthState;

using namespace SessionMessageTypes;
// Taken from the message class itself, so the rows follow if its type number changes.
constexpr auto kNameSet = static_cast<uint16_t>(Kelto::Message::IntercomNameSet::kMessageType);

// One table row. The rows are filled by position, so the order of the members is part of every
// table; setup comes last and has a default so that most rows can leave it out.
struct StateRow {
    std::string name;
    CS state;
    AS auth;
    // The input: a pass when empty, else an answer fed to the session.
    std::function<void(CapturingSession&)> input;
    CS expectedState;
    AS expectedAuth;
    // The complete list in sending order, not a subset: an extra or repeated datagram fails the
    // row, and an empty list means that nothing may go out.
    std::vector<uint16_t> expectedSent;
    // Prepares the copy or the credentials. It runs before the row's states are set, so states it
    // passes through and datagrams it sends don't count.
    std::function<void(CapturingSession&)> setup = nullptr;
};

// States are compared by name so that a failed row prints readable text instead of enum numbers.
std::string Name(CS state) { return DeviceCommunicationDefinitions::GetStateName(state); }

// Runs each row on a session of its own, so no row depends on an earlier one, and a failed
// expectation doesn't stop the rows after it. The trace puts the row's name into the failure
// message.
void RunRows(const std::vector<StateRow>& rows)
{
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.name);
        CapturingSession session;
        if (row.setup) {
            row.setup(session);
        }
        // Set after the setup, which may have moved the session through other states. The states
        // are forced directly, so a row can start anywhere without playing the road to it.
        session.UpdateSessionState(row.state);
        session.UpdateAuthState(row.auth);
        // Has to come last before the input: whatever the setup sent would otherwise show up in
        // the row's expected datagrams.
        session.ClearSent();
        if (row.input) {
            row.input(session);
        } else {
            session.Pass();
        }
        EXPECT_EQ(Name(row.expectedState), Name(session.GetSessionState()));
        EXPECT_EQ(DeviceCommunicationDefinitions::GetStateName(row.expectedAuth),
                  DeviceCommunicationDefinitions::GetStateName(session.GetAuthenticationState()));
        EXPECT_EQ(row.expectedSent, session.SentTypes());
    }
}

// Sends a request of the given type so that an answer can match it.
std::function<void(CapturingSession&)> Answer(uint16_t type, Bytes body = {}, bool nak = false, bool auth = false,
                                              uint16_t sessionNumber = 1)
{
    // Captures by value because the function runs later, inside RunRows, when the arguments of
    // this call are gone. A capture by reference would leave the body dangling.
    return [=](CapturingSession& session) { session.Answer(type, body, nak, auth, sessionNumber); };
}

// Each row is a single pass without an answer, which shows what a state does by itself: send its
// request and move to the matching wait state, or move on without sending.
TEST(SessionStateMachine, ConnectionPasses)
{
    // Most wait states send their request again on a further pass, but ReleaseExclusiveControlWait
    // stays silent. QueryActivation serves as its own wait state. Disconnected resets the
    // authentication to Unknown, while Disconnecting leaves it at Complete. With nothing to apply,
    // BuildChanges just moves to ReleaseExclusiveControl, whereas SendChanges sends the release in
    // the same pass and is already waiting for its answer afterwards.
    RunRows({
        {"Uninitialized does nothing", CS::Uninitialized, AS::Unknown, nullptr, CS::Uninitialized, AS::Unknown, {}},
        {"Disconnected clears and establishes next", CS::Disconnected, AS::Complete, nullptr, CS::Establishing,
         AS::Unknown, {}},
        {"Establishing sends the establish request", CS::Establishing, AS::Unknown, nullptr, CS::EstablishWait,
         AS::Unknown, {kEstablish}},
        {"EstablishWait asks again", CS::EstablishWait, AS::Unknown, nullptr, CS::EstablishWait, AS::Unknown,
         {kEstablish}},
        {"Identifying sends the identity request", CS::Identifying, AS::Unknown, nullptr, CS::IdentifyWait,
         AS::Unknown, {kSingleByte}},
        {"IdentifyWait without names asks again", CS::IdentifyWait, AS::Unknown, nullptr, CS::IdentifyWait,
         AS::Unknown, {kSingleByte}},
        {"CapabilityConflict disconnects", CS::CapabilityConflict, AS::Unknown, nullptr, CS::Uninitialized,
         AS::Unknown, {kSingleByte}},
        {"NoSessionsAvailable establishes again", CS::NoSessionsAvailable, AS::Unknown, nullptr, CS::EstablishWait,
         AS::Unknown, {kEstablish}},
        {"Standby asks for the partner address", CS::DeviceInStandbyMode, AS::Unknown, nullptr, CS::Uninitialized,
         AS::Unknown, {kIPParameters}},
        {"Disconnecting sends the disconnect", CS::Disconnecting, AS::Complete, nullptr, CS::Uninitialized,
         AS::Complete, {kSingleByte}},
        {"RequestExclusiveControl asks for control", CS::RequestExclusiveControl, AS::Complete, nullptr,
         CS::ExclusiveControlWait, AS::Complete, {kExclusiveRequest}},
        {"ExclusiveControlWait asks again", CS::ExclusiveControlWait, AS::Complete, nullptr, CS::ExclusiveControlWait,
         AS::Complete, {kExclusiveRequest}},
        {"SendAbortAll aborts", CS::SendAbortAll, AS::Complete, nullptr, CS::AbortAllWait, AS::Complete, {kAbortAll}},
        {"AbortAllWait aborts again", CS::AbortAllWait, AS::Complete, nullptr, CS::AbortAllWait, AS::Complete,
         {kAbortAll}},
        {"BuildChanges with nothing pending releases", CS::BuildChanges, AS::Complete, nullptr,
         CS::ReleaseExclusiveControl, AS::Complete, {}},
        {"SendChanges without an activation releases control", CS::SendChanges, AS::Complete, nullptr,
         CS::ReleaseExclusiveControlWait, AS::Complete, {kExclusiveClear}},
        {"QueryActivation queries", CS::QueryActivation, AS::Complete, nullptr, CS::QueryActivation, AS::Complete,
         {kActivateQuery}},
        {"ReleaseExclusiveControl releases", CS::ReleaseExclusiveControl, AS::Complete, nullptr,
         CS::ReleaseExclusiveControlWait, AS::Complete, {kExclusiveClear}},
        {"ReleaseExclusiveControlWait waits", CS::ReleaseExclusiveControlWait, AS::Complete, nullptr,
         CS::ReleaseExclusiveControlWait, AS::Complete, {}},
        {"IdentifyWait with names, partner and capabilities connects", CS::IdentifyWait, AS::Unknown, nullptr,
         CS::Connected, AS::Unknown, {kSingleByte},
         [](CapturingSession& s) {
             // Connecting from IdentifyWait takes three things: the partner address, the
             // capabilities and the matrix names. The first two are plain fields of the copy; the
             // names have to come in through a real request and answer.
             s.Copy().partnerIPSet = true;
             s.Copy().anyCapability = true;
             // The matrix names arrive as an alpha answer to the session's request.
             s.UpdateSessionState(CS::Identifying);
             s.UpdateAuthState(AS::Unknown);
             s.ClearSent();
             OrvelComm::MessageList requests;
             s.GenerateMatrixAlphaRequests(requests);
             s.EnqueueToFront(std::move(requests));
             // The requests must be sent, not just queued, since an answer is matched against the
             // sent list.
             while (s.ProcessMessageQueue()) {
             }
             // A single answer without any names in it is enough for the session to count the
             // names as received.
             s.Answer(9, Bodies::EmptyAlphas());
         }},
    });
}

// The connection stays at Connected in all these rows; just the authentication moves. States that
// wait for credentials from outside send the single-byte keep-alive on a pass and don't change.
TEST(SessionStateMachine, AuthenticationPasses)
{
    // Asking for a login token takes a user name. The capability marks the matrix as one with
    // secure login.
    auto secureName = [](CapturingSession& s) {
        s.Copy().secureLogin = Kelto::CapabilityState::Present;
        s.SetSecureUsername("operator");
    };
    // The plain login sends name and password in one step, so both are set together; a password of
    // one byte will do here.
    auto plainName = [](CapturingSession& s) {
        OrvelComm::UnsecureAuthenticationModel credentials;
        credentials.SetUsername("operator");
        credentials.SetPassword({std::byte{'p'}});
        s.SetUnsecureSessionCredentials(credentials);
    };
    // RequestLoginToken appears twice: without a name it keeps the session alive and stays, with
    // one it sends kLogin and waits. The two wait states differ: LoginTokenWait repeats its
    // request, but AuthenticationWait falls back to Unknown instead of sending the login a second
    // time.
    RunRows({
        {"Unknown keeps alive", CS::Connected, AS::Unknown, nullptr, CS::Connected, AS::Unknown, {kSingleByte}},
        {"NeedSecureAuth keeps alive", CS::Connected, AS::NeedSecureAuth, nullptr, CS::Connected, AS::NeedSecureAuth,
         {kSingleByte}},
        {"RequestLoginToken without a name keeps alive", CS::Connected, AS::RequestLoginToken, nullptr, CS::Connected,
         AS::RequestLoginToken, {kSingleByte}},
        {"RequestLoginToken asks for the token", CS::Connected, AS::RequestLoginToken, nullptr, CS::Connected,
         AS::LoginTokenWait, {kLogin}, secureName},
        {"LoginTokenWait asks again", CS::Connected, AS::LoginTokenWait, nullptr, CS::Connected, AS::LoginTokenWait,
         {kLogin}, secureName},
        {"NeedInsecureAuth keeps alive", CS::Connected, AS::NeedInsecureAuth, nullptr, CS::Connected,
         AS::NeedInsecureAuth, {kSingleByte}},
        {"RequestInsecureAuthentication logs in", CS::Connected, AS::RequestInsecureAuthentication, nullptr,
         CS::Connected, AS::AuthenticationWait, {kLogin}, plainName},
        {"AuthenticationWait without answer probes again", CS::Connected, AS::AuthenticationWait, nullptr,
         CS::Connected, AS::Unknown, {kSingleByte}},
        {"InvalidAuth keeps alive", CS::Connected, AS::InvalidAuth, nullptr, CS::Connected, AS::InvalidAuth,
         {kSingleByte}},
    });
}

// One pass (which sends the state's request), then a NAK to that request.
std::function<void(CapturingSession&)> PassThenRefuse(uint16_t type)
{
    // The pass comes first because the NAK needs a sent request to match, and it may already move
    // the state: from BuildChanges the refusal arrives in SendChanges. The request stays in the
    // sent datagrams, so rows using this list it as expected.
    return [=](CapturingSession& session) {
        session.Pass();
        session.Answer(type, {}, true);
    };
}

// Here the input is an answer. It changes the state but sends nothing by itself; the next pass
// does that, which is why most rows expect no datagrams.
TEST(SessionStateMachine, Answers)
{
    // Makes the copy report a conflict when the capability answer comes in; the answer itself is
    // an ordinary one.
    auto conflict = [](CapturingSession& s) { s.Copy().conflict = true; };
    // Two set requests closed by their activation.
    auto batch = [](CapturingSession& s) {
        // The row using this batch expects a single kNameSet: once the first set request is
        // refused, the second one and the activation must not follow.
        s.Copy().AddPendingChange(std::make_unique<Kelto::Message::IntercomNameSet>());
        s.Copy().AddPendingChange(std::make_unique<Kelto::Message::IntercomNameSet>());
        s.Copy().AddPendingChange(std::make_unique<Kelto::Message::ActivateAll>());
    };
    // An answer counts only in the state that waits for it: a late establish, a repeated abort or
    // a failed activation status after the application changes nothing. The establish answer is
    // judged by its session number: 0x0042 is accepted, 0xFFFF means none free, 0xFFFE standby.
    // While querying, status 0 ends the activation, 3 or a missing status keeps asking, and 2 or
    // the unknown 9 gives up; success and failure both lead to releasing control.
    RunRows({
        {"session number", CS::EstablishWait, AS::Unknown, Answer(kEstablish, {}, false, false, 0x0042),
         CS::Identifying, AS::Unknown, {}},
        {"no free session", CS::EstablishWait, AS::Unknown, Answer(kEstablish, {}, false, false, 0xFFFF),
         CS::NoSessionsAvailable, AS::Unknown, {}},
        {"standby", CS::EstablishWait, AS::Unknown, Answer(kEstablish, {}, false, false, 0xFFFE),
         CS::DeviceInStandbyMode, AS::Unknown, {}},
        {"a late establish answer does not restart a connection", CS::Connected, AS::Complete,
         Answer(kEstablish, {}, false, false, 0x0042), CS::Connected, AS::Complete, {}},
        {"exclusive control granted", CS::ExclusiveControlWait, AS::Complete, Answer(kExclusiveRequest),
         CS::SendAbortAll, AS::Complete, {}},
        {"exclusive control refused", CS::ExclusiveControlWait, AS::Complete, Answer(kExclusiveRequest, {}, true),
         CS::Connected, AS::Complete, {}},
        {"abort answered", CS::AbortAllWait, AS::Complete, Answer(kAbortAll), CS::BuildChanges, AS::Complete, {}},
        {"a repeated abort answer does not build again", CS::SendChanges, AS::Complete, Answer(kAbortAll),
         CS::SendChanges, AS::Complete, {}},
        {"activation answered", CS::SendChanges, AS::Complete, Answer(kActivateAll), CS::QueryActivation,
         AS::Complete, {}},
        {"activation finished", CS::QueryActivation, AS::Complete, Answer(kActivateQuery, Bodies::ActivateQuery(0)),
         CS::ReleaseExclusiveControl, AS::Complete, {}},
        {"activation busy", CS::QueryActivation, AS::Complete, Answer(kActivateQuery, Bodies::ActivateQuery(3)),
         CS::QueryActivation, AS::Complete, {}},
        {"activation failed releases control", CS::QueryActivation, AS::Complete,
         Answer(kActivateQuery, Bodies::ActivateQuery(2)), CS::ReleaseExclusiveControl, AS::Complete, {}},
        {"an unknown activation status is a failure", CS::QueryActivation, AS::Complete,
         Answer(kActivateQuery, Bodies::ActivateQuery(9)), CS::ReleaseExclusiveControl, AS::Complete, {}},
        {"an activation answer without status keeps querying", CS::QueryActivation, AS::Complete,
         Answer(kActivateQuery), CS::QueryActivation, AS::Complete, {}},
        {"a failed activation after the application changes nothing", CS::Connected, AS::Complete,
         Answer(kActivateQuery, Bodies::ActivateQuery(2)), CS::Connected, AS::Complete, {}},
        {"refused set request releases control", CS::BuildChanges, AS::Complete, PassThenRefuse(kNameSet),
         CS::ReleaseExclusiveControl, AS::Complete, {kNameSet}, batch},
        {"refused abort releases control", CS::SendAbortAll, AS::Complete, PassThenRefuse(kAbortAll),
         CS::ReleaseExclusiveControl, AS::Complete, {kAbortAll}},
        {"refused activation query releases control", CS::QueryActivation, AS::Complete,
         PassThenRefuse(kActivateQuery), CS::ReleaseExclusiveControl, AS::Complete, {kActivateQuery}},
        {"a refused request while connected is only a failed read", CS::Connected, AS::Complete,
         [](CapturingSession& s) {
             // The same refusal of the same message type releases control while a batch is being
             // applied. Here the session is Connected, so there is no application to give up and
             // the state stays.
             s.Enqueue(std::make_unique<Kelto::Message::IntercomNameSet>());
             s.ProcessMessageQueue();
             s.Answer(kNameSet, {}, true);
         },
         CS::Connected, AS::Complete, {kNameSet}},
        {"control released", CS::ReleaseExclusiveControlWait, AS::Complete, Answer(kExclusiveClear), CS::Connected,
         AS::Complete, {}},
        {"capability conflict", CS::IdentifyWait, AS::Unknown, Answer(kCapability, Bodies::Capabilities({1})),
         CS::CapabilityConflict, AS::Unknown, {}, conflict},
        {"probe: no login needed", CS::Connected, AS::Unknown, Answer(kExclusiveClear, {}, true, false),
         CS::Connected, AS::Complete, {}},
        {"probe without NAK changes nothing", CS::Connected, AS::Unknown, Answer(kExclusiveClear), CS::Connected,
         AS::Unknown, {}},
        {"probe: plain login, no name", CS::Connected, AS::Unknown, Answer(kExclusiveClear, {}, true, true),
         CS::Connected, AS::NeedInsecureAuth, {}},
        {"probe: secure login, no name", CS::Connected, AS::Unknown, Answer(kExclusiveClear, {}, true, true),
         CS::Connected, AS::NeedSecureAuth, {},
         [](CapturingSession& s) { s.Copy().secureLogin = Kelto::CapabilityState::Present; }},
        {"probe: secure login, name known", CS::Connected, AS::Unknown, Answer(kExclusiveClear, {}, true, true),
         CS::Connected, AS::RequestLoginToken, {},
         [](CapturingSession& s) {
             // The probe is an exclusive clear (47) that the matrix refuses. A NAK without the
             // auth flag means that no login is needed; with it, secureLogin selects the kind of
             // login. Since the name is already known here, the session goes straight to
             // RequestLoginToken instead of stopping at NeedSecureAuth.
             s.Copy().secureLogin = Kelto::CapabilityState::Present;
             s.SetSecureUsername("operator");
         }},
    });
}

// The new state and the failed checks arrive together in one model, so a subscriber never has to
// combine several events to learn why the session stopped.
TEST(SessionStateMachine, CapabilityConflictPublishesEveryFailedCheck)
{
    CapturingSession session;
    session.Copy().conflict = true;
    std::vector<OrvelComm::SessionModel> models;
    auto subscription = session.GetSessionStateChanged().Subscribe(
        [&](const OrvelComm::SessionModel& model) { models.push_back(model); });
    session.UpdateSessionState(CS::IdentifyWait);
    // Drops whatever the move to IdentifyWait published, so that the count below covers the answer
    // alone.
    models.clear();
    session.Answer(kCapability, Bodies::Capabilities({1}));
    ASSERT_EQ(1u, models.size());
    EXPECT_EQ(OrvelComm::SessionModel::ConnectionState::CapabilityConflict, models[0].Connection.GetValue());
    EXPECT_EQ(2u, models[0].CapabilityCheckResults.size());
}

// Several internal states map to one public state. Subscribers are told about changes of the
// public one, so steps inside it must stay silent.
TEST(SessionStateMachine, InternalChangesWithinOnePublicStateRaiseNothing)
{
    CapturingSession session;
    int raised = 0;
    auto subscription =
        session.GetSessionStateChanged().Subscribe([&](const OrvelComm::SessionModel&) { ++raised; });
    session.UpdateSessionState(CS::Establishing);
    raised = 0;
    session.UpdateSessionState(CS::EstablishWait);
    session.UpdateSessionState(CS::Connected);
    // Reaching Connected may raise an event of its own, so counting starts again here. The step
    // that follows, to RequestExclusiveControl, still shows as connected to the outside and must
    // raise none.
    raised = 0;
    session.UpdateSessionState(CS::RequestExclusiveControl);
    EXPECT_EQ(0, raised);
}

// Follows the published states through a refusal and the next attempt, where the table rows look
// at the internal states.
TEST(SessionStateMachine, NoSessionsThenTryingAgain)
{
    CapturingSession session;
    std::vector<OrvelComm::SessionModel::ConnectionState> published;
    auto subscription = session.GetSessionStateChanged().Subscribe([&](const OrvelComm::SessionModel& model) {
        // A model may come without a connection value, for example when something else changed, so
        // it is checked before it is read.
        if (model.Connection.IsSet()) {
            published.push_back(model.Connection.GetValue());
        }
    });
    session.UpdateSessionState(CS::Establishing);
    // Sends the establish request, which the answer below needs as its match. The states published
    // up to then are cleared afterwards.
    session.Pass();
    published.clear();
    session.Answer(kEstablish, {}, false, false, 0xFFFF);
    // This pass goes from NoSessionsAvailable directly to EstablishWait, as in the table above.
    // Subscribers see that as Trying, once, with no other state in between.
    session.Pass();
    using P = OrvelComm::SessionModel::ConnectionState;
    EXPECT_EQ((std::vector<P>{P::NoSessionsAvailable, P::Trying}), published);
}

} // namespace
