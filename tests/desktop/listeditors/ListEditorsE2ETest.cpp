// The list editors and the IFB editor against the real bridge's "mockdata"
// intercom: edits go out through the action objects as the documents send
// them, are read back from the bridge's own answer to a fresh list request
// (the bridge answers with its pending values), are applied, and are read
// back again (the simulated intercom keeps what is applied).

#include "ClientSession.h"

#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"
#include "messages/ChangeMessages.h"
#include "messages/ListMessages.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

QObject* actions(const char* name)
{
    return e2e::application().qmlContext()->contextProperty(QString::fromLatin1(name)).value<QObject*>();
}

velmoclient::EntityContext& registry() { return *e2e::application().entityContext(); }

template <typename T>
T* first()
{
    return registry().find<T>([](T*) { return true; });
}

// Resource `number` (from 1) of a type on this intercom.
KeyAssignmentResource* local(int role, int number)
{
    return registry().find<KeyAssignmentResource>([role, number](KeyAssignmentResource* r) {
        return r->role() == role && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == 0;
    });
}
KeyAssignmentResource* port(int number) { return local(0, number); }

// Whether the list's members (entities of the editor) show resource `number`.
template <typename List>
bool showsMember(const List& list, int number)
{
    for (const auto& m : list.memberLists()->list())
        if (m && m->resourceIndex() == number)
            return true;
    return false;
}

// Every message of one kind the bridge sends from now on, as it arrives.
template <typename Action>
struct Capture {
    template <typename Signal>
    explicit Capture(Signal signal)
    {
        QObject::connect(e2e::application().apiClient(), signal, &receiver,
                         [this](const Action& a) { messages.push_back(a.message); });
    }
    QObject receiver;
    std::vector<decltype(Action::message)> messages;
};

const std::vector<BrimbleMessages::Data::PartyLine>& recordsOf(const BrimbleMessages::PartyLineResponse& r)
{
    return r.GetPartyLines();
}
const std::vector<BrimbleMessages::Data::SpecialMember>& recordsOf(const BrimbleMessages::SpecialListResponse& r)
{
    return r.GetSpecialListMembers();
}
const std::vector<BrimbleMessages::Data::IFB>& recordsOf(const BrimbleMessages::IFBResponse& r) { return r.GetIFBs(); }
const std::vector<BrimbleMessages::Data::IFBSpecialMember>& recordsOf(const BrimbleMessages::IFBSpecialListResponse& r)
{
    return r.GetIFBSpecialMembers();
}

// The test's own view requests of one editor and the bridge's answers to
// them. The client asks for lists on its own too (the property editor with
// request id 1, an editor as it opens), and such an answer can arrive after
// the test's request went out: only an answer that carries the editor's
// widget id and holds the list asked for is taken.
template <typename Action>
class ListView {
public:
    using Message = typename decltype(Action::message)::element_type;

    template <typename Signal>
    ListView(Signal signal, QObject* actions, const char* method, int widgetId)
        : actions_(actions), method_(method), widgetId_(widgetId)
    {
        QObject::connect(e2e::application().apiClient(), signal, &receiver_, [this](const Action& a) {
            if (a.message && a.message->GetResponseId() == widgetId_ && !recordsOf(*a.message).empty()
                && recordsOf(*a.message).front().GetIndex() == asked_)
                answer_ = a.message;
        });
    }
    // Views list `number` (from 1) in the editor and waits for the bridge's answer.
    bool operator()(int number)
    {
        answer_.reset();
        asked_ = number - 1;
        QMetaObject::invokeMethod(actions_, method_, Q_ARG(int, number), Q_ARG(int, widgetId_));
        return e2e::waitFor([this] { return answer_ != nullptr; });
    }
    bool answered() const { return answer_ != nullptr; }
    // The bridge's record of the list last asked for; only after an answer.
    const auto& record() const { return recordsOf(*answer_).front(); }

private:
    QObject* actions_;
    const char* method_;
    int widgetId_;
    int asked_ = -1;
    std::shared_ptr<Message> answer_;
    QObject receiver_;
};

class ListEditorsE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
        // Through the connect action as the connect dialog sends it; where no
        // handler takes that action, through the bridge client directly.
        e2e::run(QStringLiteral("userActions.intercomConnect('mockdata')"));
        auto status = [] { return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt(); };
        const int before = status();
        if (!e2e::waitFor([&] { return status() != before; }, std::chrono::milliseconds(5000)))
            e2e::application().apiClient()->IntercomConnect("mockdata");
        ASSERT_TRUE(e2e::waitFor([&] { return status() == 2; })) << e2e::clientLog().toStdString();
        ASSERT_TRUE(e2e::waitFor([] { return port(12) != nullptr; })) << "no ports arrived";
    }
    // Applies and waits for the bridge's answer.
    void apply(QObject* target, const char* method)
    {
        Capture<BrimbleApiClient::ChangeResponseAction> applied(&BrimbleApiClient::changeResponseReceived);
        QMetaObject::invokeMethod(target, method);
        // An apply may be answered in several parts (the IFB's output gain,
        // then the IFB); the last leaves no pending change.
        EXPECT_TRUE(e2e::waitFor([&] {
            return !applied.messages.empty() && applied.messages.back()->GetRemainingChangeCount() == 0;
        })) << method << (applied.messages.empty() ? " not answered" : " left changes pending");
        ASSERT_FALSE(applied.messages.empty()) << method << " not answered";
        EXPECT_EQ(BrimbleAPI::MessageStatus::Success, applied.messages.back()->GetStatus()) << method;
    }
    // Views another list and then list 1 again, so that the editor switches,
    // until `matches` holds for the bridge's record of list 1; asks once a
    // second, since the intercom takes applied changes on its own time.
    template <typename View, typename Matches>
    bool readBack(View& view, Matches matches)
    {
        return e2e::waitFor([&] {
            if (!view(2) || !view(1))
                return false;
            if (matches(view.record()))
                return true;
            e2e::waitFor([] { return false; }, std::chrono::milliseconds(1000));
            return false;
        });
    }
    std::string logs() const
    {
        return (e2e::clientLog().right(4000) + QStringLiteral("\nBRIDGE\n") + e2e::bridgeLog().right(3000)).toStdString();
    }
};

// Whether the bridge's party line record holds port `apiIndex` as a member.
const BrimbleMessages::Data::PartyLineMember* memberOf(const BrimbleMessages::Data::PartyLine& line, int apiIndex)
{
    for (const auto& m : line.GetPartyLineMemberList())
        if (m.GetIndex() == apiIndex && (!m.GetIsMember().IsSet() || m.GetIsMember().GetValue()))
            return &m;
    return nullptr;
}

// Whether member `m` talks and does not listen.
bool talksOnly(const BrimbleMessages::Data::PartyLineMember* m)
{
    return m && m->GetIsTalker().IsSet() && m->GetIsTalker().GetValue() && m->GetIsListener().IsSet()
        && !m->GetIsListener().GetValue();
}

TEST_F(ListEditorsE2E, PartyLineMembersTalkerAndListenerAreReadBackAndApplied)
{
    QObject* pl = actions("partyLineEditorActions");
    ASSERT_TRUE(pl);
    ListView<BrimbleApiClient::PartyLineResponseAction> view(&BrimbleApiClient::partyLineResponseReceived, pl,
                                                             "viewPartyLine", 2);
    ASSERT_TRUE(view(1)) << logs();
    EXPECT_EQ(1, first<PartyLineEditorViewModel>()->activePL()->resourceIndex());

    // One member removed, one port added as a talker and not a listener; a
    // member left alone stays as it was.
    int removed = -1;
    int kept = -1;
    int added = -1;
    for (int api = 0; api < 64; ++api) {
        const bool member = memberOf(view.record(), api) != nullptr;
        if (member && removed < 0 && port(api + 1))
            removed = api;
        else if (member && kept < 0 && port(api + 1))
            kept = api;
        else if (!member && added < 0 && port(api + 1))
            added = api;
    }
    ASSERT_TRUE(removed >= 0 && added >= 0) << "no member or no other port on party line 1";
    QMetaObject::invokeMethod(pl, "removePartyLineMember", Q_ARG(QUuid, port(removed + 1)->getId()));
    QMetaObject::invokeMethod(pl, "addPartyLineMember", Q_ARG(QUuid, port(added + 1)->getId()));
    // Added as a listener (the talker request below would make it a member too).
    readBack(view, [&](const BrimbleMessages::Data::PartyLine& line) { return memberOf(line, added); });
    ASSERT_TRUE(memberOf(view.record(), added)) << "the add was not sent\n" << logs();
    EXPECT_TRUE(memberOf(view.record(), added)->GetIsListener().GetValue());
    EXPECT_FALSE(memberOf(view.record(), removed)) << "the member was removed";
    QMetaObject::invokeMethod(pl, "setPartyLineMemberTalker", Q_ARG(int, added + 1), Q_ARG(bool, true));
    QMetaObject::invokeMethod(pl, "setPartyLineMemberListener", Q_ARG(int, added + 1), Q_ARG(bool, false));
    e2e::screenshot(QStringLiteral("e2e-party-line-pending"));

    // Every edit is in the bridge's one record of the line, pending, and
    // again once applied.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        readBack(view, [&](const BrimbleMessages::Data::PartyLine& line) { return talksOnly(memberOf(line, added)); });
        ASSERT_TRUE(view.answered());
        const auto& line = view.record();
        EXPECT_EQ(0, line.GetIndex());
        EXPECT_FALSE(memberOf(line, removed)) << "the member was removed";
        EXPECT_TRUE(talksOnly(memberOf(line, added))) << "the port was added as a talker only\n" << logs();
        if (kept >= 0) {
            EXPECT_TRUE(memberOf(line, kept)) << "a member left alone stays";
        }
    };
    check("pending");
    apply(pl, "applyPartyLineChanges");
    check("applied");
}

TEST_F(ListEditorsE2E, SpecialListRelayIsReadBackAndApplied)
{
    QObject* sl = actions("specialListEditorActions");
    ASSERT_TRUE(sl);
    KeyAssignmentResource* relay = nullptr;
    for (int index = 1; index < 64 && !relay; ++index) {
        relay = registry().find<KeyAssignmentResource>([index](KeyAssignmentResource* r) {
            return r->role() == 4 && r->keyAssignmentIndex() == index && r->matrixResource()->matrixIndex() == 0;
        });
    }
    ASSERT_TRUE(relay) << "the mock intercom has no relay";

    ListView<BrimbleApiClient::SpecialListResponseAction> view(&BrimbleApiClient::specialListResponseReceived, sl,
                                                               "viewSpecialList", 5);
    ASSERT_TRUE(view(1)) << logs();
    EXPECT_EQ(1, first<SpecialListEditorViewModel>()->activeSL()->resourceIndex());

    // Relay slot 3, the last one.
    QMetaObject::invokeMethod(sl, "setSpecialListRelayIndex", Q_ARG(int, 3), Q_ARG(QUuid, relay->getId()));

    auto slot3 = [](const BrimbleMessages::Data::SpecialMember& record) -> const BrimbleMessages::Data::SpecialMemberRelay* {
        for (const auto& r : record.GetRelays())
            if (r.GetIndex() == 3)
                return &r;
        return nullptr;
    };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        readBack(view, [&](const BrimbleMessages::Data::SpecialMember& record) {
            return slot3(record) && int(slot3(record)->GetRelayAssignment().GetResourceType()) == 4;
        });
        ASSERT_TRUE(view.answered());
        const auto* r = slot3(view.record());
        ASSERT_TRUE(r) << "relay 3 not in the bridge's record\n" << logs();
        EXPECT_EQ(4, int(r->GetRelayAssignment().GetResourceType()));
        EXPECT_EQ(relay->keyAssignmentIndex() - 1, r->GetRelayAssignment().GetResourceIndex());
    };
    check("pending");
    apply(sl, "applySpecialListChanges");
    check("applied");
}

TEST_F(ListEditorsE2E, IfbListenSourceAndGainsAreReadBackAndApplied)
{
    QObject* ifbActions = actions("ifbEditorActions");
    ASSERT_TRUE(ifbActions);
    ListView<BrimbleApiClient::IfbResponseAction> view(&BrimbleApiClient::ifbResponseReceived, ifbActions, "viewIFB", 3);
    ASSERT_TRUE(view(1)) << logs();
    auto* vm = first<IFBEditorViewModel>();
    ASSERT_TRUE(e2e::waitFor([&] { return vm->activeIfb()->resourceDetail()->keyAssignmentIndex() == 1; }));
    const auto before = view.record();
    const int listenPort = before.GetListenPort().GetValue() == 6 ? 8 : 7; // API index + 1 of another port
    const int outputPort = before.GetOutputPort().GetValue() == 8 ? 10 : 9;
    const int dim = before.GetDimLevel().GetValue() == 12 ? 17 : 12;      // -6 or -12 dB
    const int gain = before.GetOutputGain().GetValue() == 200 ? 184 : 200; // +4 or -4 dB

    QMetaObject::invokeMethod(ifbActions, "setOutAssignment", Q_ARG(int, 1), Q_ARG(QUuid, port(outputPort)->getId()));
    QMetaObject::invokeMethod(ifbActions, "setListenSourceAssignment", Q_ARG(int, 1), Q_ARG(QUuid, port(listenPort)->getId()));
    QMetaObject::invokeMethod(ifbActions, "setDimGain", Q_ARG(int, 1), Q_ARG(int, dim));
    QMetaObject::invokeMethod(ifbActions, "setOuputGain", Q_ARG(int, 1), Q_ARG(int, gain));
    e2e::waitFor([&] { return vm->activeIfb()->dimLevel() == dim; }, std::chrono::milliseconds(3000));
    e2e::screenshot(QStringLiteral("e2e-ifb-pending"));

    auto all = [&](const BrimbleMessages::Data::IFB& ifb) {
        return ifb.GetListenPort().GetValue() == listenPort - 1 && ifb.GetOutputPort().GetValue() == outputPort - 1
            && ifb.GetDimLevel().GetValue() == dim && ifb.GetOutputGain().GetValue() == gain;
    };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        readBack(view, all);
        ASSERT_TRUE(view.answered());
        const auto& after = view.record();
        EXPECT_EQ(0, after.GetIndex());
        EXPECT_EQ(listenPort - 1, after.GetListenPort().GetValue()) << logs();
        EXPECT_EQ(outputPort - 1, after.GetOutputPort().GetValue());
        EXPECT_EQ(dim, after.GetDimLevel().GetValue());
        EXPECT_EQ(gain, after.GetOutputGain().GetValue());
    };
    check("pending");
    apply(ifbActions, "applyIFBChanges");
    check("applied");
}

// A removed member of a special list and of an IFB special list is named
// by the bridge as no member: it is not shown again when the list is read,
// neither while the change is pending nor after it is applied.
TEST_F(ListEditorsE2E, SpecialListAndIfbSpecialListRemovalsStay)
{
    QObject* sl = actions("specialListEditorActions");
    QObject* ifbsl = actions("ifbSpecialListEditorActions");
    ASSERT_TRUE(sl && ifbsl);
    ListView<BrimbleApiClient::SpecialListResponseAction> slView(&BrimbleApiClient::specialListResponseReceived, sl,
                                                                 "viewSpecialList", 5);
    ListView<BrimbleApiClient::IfbSpecialListResponseAction> ifbslView(&BrimbleApiClient::ifbSpecialListResponseReceived,
                                                                       ifbsl, "viewIFBSpecialList", 4);
    // List 1 of each holds every port and every IFB.
    ASSERT_TRUE(slView(1) && ifbslView(1)) << logs();
    auto* slEditor = first<SpecialListEditorViewModel>();
    auto* ifbslEditor = first<IFBSpecialListEditorViewModel>();
    ASSERT_TRUE(showsMember(*slEditor->activeSL(), 5));
    ASSERT_TRUE(showsMember(*ifbslEditor->activeIfbSl(), 3));

    auto portGone = [](const BrimbleMessages::Data::SpecialMember& record) {
        for (const auto& m : record.GetPortMembers())
            if (m.GetIndex() == 4)
                return !m.GetIsMember();
        return true;
    };
    auto ifbGone = [](const BrimbleMessages::Data::IFBSpecialMember& record) {
        for (const auto& m : record.GetIFBML())
            if (m.GetIndex() == 2)
                return !m.GetIsMember();
        return true;
    };
    QMetaObject::invokeMethod(sl, "removeSpecialListMember", Q_ARG(QUuid, port(5)->getId()));
    for (const char* when : {"pending", "applied"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "applied")
            apply(sl, "applySpecialListChanges");
        EXPECT_TRUE(readBack(slView, portGone)) << logs();
        EXPECT_FALSE(showsMember(*slEditor->activeSL(), 5));
        EXPECT_TRUE(showsMember(*slEditor->activeSL(), 6));
    }
    QMetaObject::invokeMethod(ifbsl, "removeIFBSpecialListMember", Q_ARG(QUuid, local(2, 3)->getId()));
    for (const char* when : {"pending", "applied"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "applied")
            apply(ifbsl, "applyIFBSpecialListChanges");
        EXPECT_TRUE(readBack(ifbslView, ifbGone)) << logs();
        EXPECT_FALSE(showsMember(*ifbslEditor->activeIfbSl(), 3));
        EXPECT_TRUE(showsMember(*ifbslEditor->activeIfbSl(), 4));
    }
}

} // namespace
