// The shown resource's toggles, tallies and descriptions: which request each
// click sends, computed from the entity as it is, and nothing for an id that
// is not of the kind the action takes.

#include "PropertyEditorFixture.h"

#include <functional>

using namespace zorvan_desktopclient;

namespace {

// One table row: act runs against a fresh fixture, and expected lists its requests in order. An
// empty list means that nothing may be sent.
struct Change {
    const char* name;
    std::function<void(PropertyEditorFixture&)> act;
    std::vector<std::string> expected;
};

// A resource change request holding the one record.
std::string resourceChange(int type, int index, int matrix, const std::string& field)
{
    // The index is the zero-based wire index, so port 3 is written as 2. The field is pasted in as
    // finished JSON text, name and value together, which lets flags and description strings share
    // this helper.
    return R"({"messageType":48,"resource":[{"matrixIndex":)" + std::to_string(matrix)
        + R"(,"nullified":false,"resourceIndex":)" + std::to_string(index) + R"(,"resourceType":)"
        + std::to_string(type) + "," + field + "}]}";
}

std::string flag(const char* key, bool value)
{
    // Only isSet varies; isEnabled is true in each expected flag. flag("latch", true) gives
    // "latch":{"isEnabled":true,"isSet":true}.
    return std::string("\"") + key + R"(":{"isEnabled":true,"isSet":)" + (value ? "true" : "false") + "}";
}

// Puts off the id lookup until the step runs. The table is built before a fixture exists, and the
// ids belong to the entities of the fixture running the test.
template <typename Make>
std::function<void(PropertyEditorFixture&)> on(int role, int number, Make make, int matrix = 0)
{
    return [=](PropertyEditorFixture& f) {
        const QUuid id = f.id(role, number, matrix);
        // Without this check, a row expecting no request would pass merely because its resource
        // was missing. The assertion leaves only this lambda, so the test body still goes on to
        // compare the requests.
        ASSERT_FALSE(id.isNull());
        f.send(make(id));
    };
}

// The action type cannot be deduced from the id, so callers name it explicitly.
template <typename Action>
Action with(const QUuid& id)
{
    Action action;
    action.keyUuid = id;
    return action;
}

// These makers turn an id into an action. on() calls them once it has found the entity, so one
// maker serves both resources and groups.
const auto localKeypanels = [](const QUuid& id) { return with<ToggleLocalKeypanelsAction>(id); };
const auto latch = [](const QUuid& id) { return with<ToggleDefaultLatchStateAction>(id); };
const auto remoteClients = [](const QUuid& id) { return with<ToggleRemoteClientsAction>(id); };
const auto remoteKeypanels = [](const QUuid& id) { return with<ToggleRemoteKeyPanelsAction>(id); };
const auto tav = [](const QUuid& id) { return with<ToggleTAVAction>(id); };
const auto membersOnly = [](const QUuid& id) { return with<ToggleMembersOnlyAction>(id); };
// Works in two stages: localTally(true) runs while the table is built and returns a maker that
// remembers the value, and on() later calls that maker with the id.
const auto localTally = [](bool value) { return [value](const QUuid& id) { return SetLocalTallyAction{id, value}; }; };
const auto remoteTally = [](bool value) { return [value](const QUuid& id) { return SetRemoteTallyAction{id, value}; }; };
// Captures the text as a pointer, so it must outlive the table, as string literals do. The
// conversion to QString happens when the step runs.
const auto description = [](const char* text, bool extended) {
    return [=](const QUuid& id) { return ChangeDescriptionAction{id, QString::fromUtf8(text), extended}; };
};

// Party line 2 has local keypanel scrolling on; everything else is off.
const Change changes[] = {
    {"LocalKeypanelsSendsTheNegatedFlag", on(1, 2, localKeypanels), {resourceChange(1, 1, 0, flag("scrollLocal", false))}},
    {"LocalKeypanelsOfAssignmentGroup", on(13, 2, localKeypanels), {resourceChange(13, 1, 0, flag("scrollLocal", true))}},
    {"DefaultLatch", on(0, 3, latch), {resourceChange(0, 2, 0, flag("latch", true))}},
    {"RemoteClients", on(0, 3, remoteClients), {resourceChange(0, 2, 0, flag("scrollKeltoEdit", true))}},
    {"RemoteKeypanels", on(0, 3, remoteKeypanels), {resourceChange(0, 2, 0, flag("scrollTrunk", true))}},
    {"TavOfRemoteResourceKeepsItsMatrix", on(0, 9, tav, 2), {resourceChange(0, 8, 2, flag("scrollTavMirel", true))}},
    {"LatchOfAssignmentGroupSendsNothing", on(13, 2, latch), {}},
    {"RemoteClientsOfAssignmentGroupSendsNothing", on(13, 2, remoteClients), {}},
    {"RemoteKeypanelsOfAssignmentGroupSendsNothing", on(13, 2, remoteKeypanels), {}},
    {"TavOfAssignmentGroupSendsNothing", on(13, 2, tav), {}},
    {"MembersOnly", on(13, 2, membersOnly),
     {R"({"assignmentGroup":{"index":1,"memberOnlyScrollEnabled":true},"messageType":84})"}},
    {"MembersOnlyOfResourceSendsNothing", on(1, 2, membersOnly), {}},
    {"LocalTallyOfPartyLine", on(1, 4, localTally(true)), {R"({"messageType":75,"pl":{"index":3,)" + flag("localTally", true) + "}}"}},
    {"LocalTallyOfIfbSendsNothing", on(2, 3, localTally(true)), {}},
    {"RemoteTallyOfPartyLine", on(1, 4, remoteTally(true)), {R"({"messageType":75,"pl":{"index":3,)" + flag("trunkTally", true) + "}}"}},
    {"RemoteTallyOfIfb", on(2, 3, remoteTally(false)), {R"({"ifb":{"index":2,)" + flag("remoteTally", false) + R"(},"messageType":67})"}},
    {"RemoteTallyOfIfbSpecialList", on(14, 2, remoteTally(true)),
     {R"({"messageType":79,"specialMember":{"index":1,)" + flag("remoteTally", true) + "}}"}},
    {"RemoteTallyOfPortSendsNothing", on(0, 1, remoteTally(true)), {}},
    {"DescriptionOfPort", on(0, 2, description("Studio A", false)), {resourceChange(0, 1, 0, R"("description":"Studio A")")}},
    {"SecondDescriptionOnlyExtended", on(0, 2, description(" desk 2 ", true)),
     {resourceChange(0, 1, 0, R"("descriptionEx":" desk 2 ")")}},
    {"EmptyDescriptionIsSent", on(1, 3, description("", false)), {resourceChange(1, 2, 0, R"("description":"")")}},
    {"DescriptionOfAssignmentGroup", on(13, 2, description("grp", false)), {resourceChange(13, 1, 0, R"("description":"grp")")}},
    {"DescriptionWithoutControlCharactersAndCutTo32", on(0, 2, description("A\aB\x1b" "0123456789012345678901234567890123456789", false)),
     {resourceChange(0, 1, 0, R"("description":"AB012345678901234567890123456789")")}},
};

// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// its raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class ResourceChanges : public PropertyEditorFixture, public ::testing::WithParamInterface<Change> {
};

TEST_P(ResourceChanges, SendOneChangeComputedFromTheEntity)
{
    resource(1, 2)->setIsScrollLocalSet(true);
    GetParam().act(*this);
    // Compares the whole list, so an extra request fails the row just as a missing one does.
    EXPECT_EQ(sent(), canonical(GetParam().expected));
}

// The row name becomes part of the test name, so it must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PropertyEditor, ResourceChanges, ::testing::ValuesIn(changes),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

} // namespace

// The sent value is the negation of the entity's flag, and sending leaves that flag alone. With
// the flag on, both clicks therefore send false; a handler that flipped the entity at once would
// send false and then true.
TEST_F(PropertyEditorFixture, ToggleChangesNoEntityAndTwoClicksSendTheSameValue)
{
    auto* line = resource(1, 2);
    line->setIsScrollLocalSet(true);
    send(ToggleLocalKeypanelsAction{line->getId()});
    send(ToggleLocalKeypanelsAction{line->getId()});
    EXPECT_TRUE(line->isScrollLocalSet());
    const auto once = resourceChange(1, 1, 0, flag("scrollLocal", false));
    EXPECT_EQ(sent(), canonical({once, once}));
}

// A freshly created id matches no entity, so each action has to stop at its lookup. One check at
// the end covers all of them, because requests accumulate across sends.
TEST_F(PropertyEditorFixture, UnknownIdsSendNothing)
{
    const QUuid unknown = QUuid::createUuid();
    send(ToggleLocalKeypanelsAction{unknown});
    send(ToggleDefaultLatchStateAction{unknown});
    send(ToggleRemoteClientsAction{unknown});
    send(ToggleRemoteKeyPanelsAction{unknown});
    send(ToggleTAVAction{unknown});
    send(ToggleMembersOnlyAction{unknown});
    send(SetLocalTallyAction{unknown, true});
    send(SetRemoteTallyAction{unknown, true});
    send(ChangeDescriptionAction{unknown, QStringLiteral("x"), false});
    EXPECT_TRUE(sent().empty());
}
