// The IFB editor's own edits and the special assignment confirmation.

#include "ListEditorFixture.h"

#include "actions/ActionValues.h"
#include "messages/data/KeyAssignment.h"

using namespace zorvan_desktopclient;

namespace {

// Tests on this fixture start with IFB 5 on show, dim level 12 and output gain 192. Their expected
// requests carry index 4, because the editor counts from 1 and the messages from 0. The gain test
// relies on both starting values, so changing them here changes which edits count as a difference.
class IFBEditorTest : public ListEditorFixture {
protected:
    void SetUp() override
    {
        // The predicate accepts whatever it is given, so this takes the view model already created
        // with the start-up entities.
        vm = context.find<IFBEditorViewModel>([](IFBEditorViewModel*) { return true; });
        ifb = vm->activeIfb();
        ifb->setResourceIndex(5);
        ifb->setDimLevel(12);
        ifb->setOutputGain(192);
    }
    IFBEditorViewModel* vm = nullptr;
    QSharedPointer<IfbModel> ifb;
};

// One resource to try on all three ports. The inputPort text is pasted into the expected JSON
// whichever port is under test, so it has to be a bare number.
struct AssignRow {
    const char* name;
    int role;
    int number;
    int matrix;
    std::string inputPort; // the request's field, or empty for nothing sent
};

// Role 0 sends its number minus one, so port 1 gives 0 and port 2400 gives 2399. Role 6 is
// accepted only as number 1, which sends -1; number 2 is refused with a warning just as the party
// line is.
TEST_F(IFBEditorTest, EachPortTakesAPortOrNoAssignmentAndRefusesTheRest)
{
    const AssignRow rows[] = {
        {"port 12", 0, 12, 0, "11"},
        {"port 1", 0, 1, 0, "0"},
        {"port 2400", 0, 2400, 0, "2399"},
        {"no assignment", 6, 1, 0, "-1"},
        {"party line", 1, 3, 0, ""},
        {"other special", 6, 2, 0, ""},
    };
    // The entries here, those in warnings and the branches on port below share one order and must
    // be changed together.
    const char* fields[] = {"inputPort", "outputPort", "listenPort"};
    // The double space before the 5 matters, because logged() compares whole lines.
    const char* warnings[] = {"Cannot assign non point to point resource to IFB PGM IN at index  5",
                              "Cannot assign non point to point resource to IFB Out at index  5",
                              "Cannot assign non point to point resource to IFB Listen Source at index  5"};
    for (const auto& row : rows) {
        const QUuid id = resource(row.role, row.number, "X", row.matrix)->getId();
        for (int port = 0; port < 3; ++port) {
            SCOPED_TRACE(std::string(row.name) + " to " + fields[port]);
            // Both records grow for the whole test, so without clearing them an earlier port's
            // request or warning would count for this one.
            requests.clear();
            capturedLogs().clear();
            if (port == 0)
                dispatch(SetProgramInAssignmentAction{5, id});
            else if (port == 1)
                dispatch(SetOutAssignmentAction{5, id});
            else
                dispatch(SetListenSourceAssignmentAction{5, id});
            if (row.inputPort.empty()) {
                expectSent({});
                EXPECT_TRUE(logged(warnings[port])) << capturedLogs().join('\n').toStdString();
            } else {
                expectSent({std::string(R"({"messageType":67,"ifb":{"index":4,")") + fields[port] + "\":" + row.inputPort
                            + "}}"});
            }
        }
    }
}

// The random id belongs to no resource in the context. Only the start of the log line is checked,
// which is why the joined text is searched instead of calling logged().
TEST_F(IFBEditorTest, AnUnknownResourceIsLoggedAndNothingSent)
{
    const QUuid id = QUuid::createUuid();
    dispatch(SetOutAssignmentAction{5, id});
    expectSent({});
    EXPECT_TRUE(capturedLogs().join('\n').contains("Unable to find a resource with id of "));
}

// The first pair repeats the values from SetUp and sends nothing; 255 and 232 differ, and each
// goes out in a request holding just that field.
TEST_F(IFBEditorTest, GainsAreSentOnlyWhenTheyDifferFromTheIfbOnShow)
{
    dispatch(SetDimGainAction{5, 12});
    dispatch(SetOuputGainAction{5, 192});
    expectSent({});
    dispatch(SetDimGainAction{5, 255});
    dispatch(SetOuputGainAction{5, 232});
    expectSent({R"({"messageType":67,"ifb":{"index":4,"dimLevel":255}})",
                R"({"messageType":67,"ifb":{"index":4,"outputGain":232}})"});
}

// With the flag set, one apply sends two requests: the output port (number 8, so index 7, type 0),
// then the IFB. With the flag cleared, the second apply sends the IFB alone, making three in all.
TEST_F(IFBEditorTest, ApplyWithAChangedOutputGainAppliesTheOutputPortFirst)
{
    ifb->setOutputPort(context.getSharedPointerById<KeyAssignmentResource>(resource(0, 8)->getId()));
    ifb->setIsOutputGain_changed(true);
    dispatch(ApplyIFBChangesAction{});
    ifb->setIsOutputGain_changed(false);
    dispatch(ApplyIFBChangesAction{});
    const std::string applyIfb =
        R"({"messageType":27,"type":2,"resource":[{"matrixIndex":0,"resourceType":2,"resourceIndex":4}]})";
    // This has to be an ASSERT, as the lines below index into requests and erase its first
    // element.
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ(27, requests[0]["messageType"].asInt());
    EXPECT_EQ(7, requests[0]["resource"][0]["resourceIndex"].asInt());
    EXPECT_EQ(0, requests[0]["resource"][0]["resourceType"].asInt());
    // The port request was checked field by field above; dropping it leaves the two identical IFB
    // requests to compare whole.
    requests.erase(requests.begin());
    expectSent({applyIfb, applyIfb});
}

// Clearing everything resets the three ports to -1 and the dim level to 255, with no outputGain
// field in the request.
TEST_F(IFBEditorTest, ClearsSendOneRequestEachAndLeaveTheOutputGain)
{
    dispatch(ClearAllAction{5});
    // Index 1 is not the IFB on show, and the request names index 0, so the target comes from the
    // action.
    dispatch(ClearPgmInAssignmentAction{1});
    dispatch(ClearOutAssignmentAction{5});
    dispatch(ClearListenSourceAssignmentAction{5});
    expectSent({R"({"messageType":67,"ifb":{"index":4,"inputPort":-1,"outputPort":-1,"listenPort":-1,"dimLevel":255}})",
                R"({"messageType":67,"ifb":{"index":0,"inputPort":-1}})",
                R"({"messageType":67,"ifb":{"index":4,"outputPort":-1}})",
                R"({"messageType":67,"ifb":{"index":4,"listenPort":-1}})"});
}

TEST_F(IFBEditorTest, SelectingStoresTheResource)
{
    const QUuid id = QUuid::createUuid();
    dispatch(SetSelectedResourceAction{id});
    EXPECT_EQ(id, vm->selectedResource());
}

class SpecialAssignmentTest : public ListEditorFixture {};

// Both flags are raised first, so a handler that cleared just one would fail here.
TEST_F(SpecialAssignmentTest, ClearingTheWarningTypeClearsBoth)
{
    auto* warnings = alias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm");
    warnings->setIsTrunkWarning(true);
    warnings->setIsTav4186Warning(true);
    dispatch(ClearWarningTypeAction{});
    EXPECT_FALSE(warnings->isTrunkWarning());
    EXPECT_FALSE(warnings->isTav4186Warning());
}

// The two key changes differ in a single argument, 2 and then 3, so comparing with the second
// shows that the latest one is repeated.
TEST_F(SpecialAssignmentTest, ProceedResendsTheLastKeyChangeForcedOrNothingBeforeOne)
{
    dispatch(AssignSpecialKeyAction{});
    expectSent({});
    BrimbleMessages::Data::KeyAssignment assignment(0, 0, BrimbleAPI::ResourceType::PointToPoint, 11);
    api.RequestKeyChange(assignment, 4, 0, 2, BrimbleAPI::KeyAssignmentLevelDirection(0));
    api.RequestKeyChange(assignment, 4, 0, 3, BrimbleAPI::KeyAssignmentLevelDirection(0));
    ASSERT_EQ(2u, requests.size());
    dispatch(AssignSpecialKeyAction{});
    ASSERT_EQ(3u, requests.size());
    // Copying the recorded request and adding force means that no other field may change in the
    // resend.
    Json::Value expected = requests[1];
    expected["force"] = true;
    EXPECT_EQ(expected, requests[2]);
}

} // namespace
