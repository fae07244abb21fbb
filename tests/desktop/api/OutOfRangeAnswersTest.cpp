// Answers whose numbers lie outside what the intercom can hold or outside the
// client's enumerations, as a proxy between client and bridge could send
// them. Each is dropped or mapped with a log line; nothing is computed on a
// value where it would overflow, nothing is held in an enumeration that has
// no such value (the asan preset runs these under UndefinedBehaviorSanitizer).
#include "../HandlerFixture.h"

#include <functional>
#include <string>

using namespace zorvan_desktopclient;

namespace {

// Feeds raw JSON answers in through receive() and checks what the context holds afterwards. The
// fixture sets up a connected intercom with small limits, two matrices and a few resources, so
// that the tests can use indexes just past an edge as well as the ends of the int range. One test
// compares entity counts before and after an answer, one checks which entries of a mixed answer
// survive, and one checks which enumerator stands in for an unknown number.
constexpr const char* IntMax = "2147483647";
constexpr const char* IntMin = "-2147483648";

std::string with(const char* text, const char* number)
{
    std::string json = text;
    // The search restarts at the beginning after each replacement, so `number` must not contain
    // '#' itself or the loop would never end.
    for (auto at = json.find('#'); at != std::string::npos; at = json.find('#'))
        json.replace(at, 1, number);
    return json;
}

} // namespace

class OutOfRangeAnswers : public HandlerFixture {
protected:
    OutOfRangeAnswers()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        active()->setIntercomStatus(IntercomStatusState::CONNECTED);
        // Zero-based indexes 0 to 7 are therefore valid ports, and 8 is the first one past the
        // end. The lists below hold two entries, so there index 2 is already outside.
        active()->setPortCount(8);
        active()->setPartyLineCount(2);
        active()->setSpecialListCount(2);
        active()->setIfbCount(2);
        active()->setAssignmentGroupCount(2);
        editor = context.build<PortEditorViewModel>();
        // The port, keypanel and setup page responses below carry responseId 12, the same number
        // as this widget id. Change them together.
        editor->setWidgetId(12);
        // Matrices go in before the resources, because each resource entry names its matrix by
        // index.
        receive(R"({"messageType":39,"matrix":[{"matrixIndex":0},{"matrixIndex":1}]})");
        receive(R"({"messageType":2,"resource":[{"resourceType":0,"resourceIndex":0,"matrixIndex":0},)"
                R"({"resourceType":1,"resourceIndex":0,"matrixIndex":0},{"resourceType":3,"resourceIndex":0,"matrixIndex":0},)"
                R"({"resourceType":2,"resourceIndex":0,"matrixIndex":0},{"resourceType":13,"resourceIndex":0,"matrixIndex":0}]})");
        // Starts the tests with an empty request list, without anything recorded during this
        // setup.
        requests.clear();
    }

    QSharedPointer<PortEditorViewModel> editor;

public:
    // Counts the entities of one type in the context by passing findAll() a predicate that accepts
    // everything. It looks at the whole context, so a test has to compare with an earlier count
    // rather than with zero.
    template <typename T>
    int count() const
    {
        return context.findAll<T>([](T*) { return true; }).size();
    }
};

TEST_F(OutOfRangeAnswers, ListsAndPortsPastTheIntercomAreDropped)
{
    struct Case {
        const char* name;
        // Owned by the case, since with() returns a temporary string.
        std::string json;
        std::function<int(const OutOfRangeAnswers&)> built;
        bool listOfTwo;  // index 2 is past the intercom's two lists too
    };
    const auto partyLines = [](const OutOfRangeAnswers& f) { return f.count<PartyLineModel>(); };
    const auto specialLists = [](const OutOfRangeAnswers& f) { return f.count<SpecialListModel>(); };
    const auto ifbs = [](const OutOfRangeAnswers& f) { return f.count<IfbModel>(); };
    const auto groups = [](const OutOfRangeAnswers& f) { return f.count<AssignmentGroupModel>(); };
    // Adds both types, so the port, keypanel and setup page cases can share one counter: a Port or
    // a SetupPage built by mistake raises the sum.
    const auto ports = [](const OutOfRangeAnswers& f) { return f.count<Port>() + f.count<SetupPage>(); };
    // The int limits catch arithmetic that would overflow, such as adding one to 2147483647, while
    // 2 and -1 sit directly outside a list of two.
    for (const auto* number : {IntMax, IntMin, "2", "-1"}) {
        const Case cases[] = {
            {"party line response", with(R"({"messageType":53,"responseId":1,"pls":[{"index":#,"memberList":[{"index":0}]}]})", number), partyLines, true},
            {"party line update", with(R"({"messageType":62,"pl":{"index":#,"memberList":[{"index":0,"member":true}]}})", number), partyLines, true},
            {"special list response", with(R"({"messageType":59,"responseId":-1,"slml":[{"index":#,"portMembers":[{"index":0}]}]})", number), specialLists, true},
            {"special list update", with(R"({"messageType":60,"slml":{"index":#,"portMembers":[{"index":0,"member":true}]}})", number), specialLists, true},
            {"IFB response", with(R"({"messageType":55,"responseId":1,"ifbs":[{"index":#,"inputPort":0}]})", number), ifbs, true},
            {"assignment group response", with(R"({"messageType":82,"requestId":9,"assignmentGroup":[{"index":#}]})", number), groups, true},
            {"port response", with(R"({"messageType":3,"responseId":12,"port":{"portIndex":#,"pageCount":2}})", number), ports, false},
            {"keypanel response", with(R"({"messageType":41,"responseId":12,"keyPanel":{"portIndex":#,"keyPanelIndex":0}})", number), ports, false},
            {"keypanel update", with(R"({"messageType":42,"keyPanel":{"portIndex":#,"keyPanelIndex":0,"keyCount":8}})", number), ports, false},
            {"setup page response", with(R"({"messageType":7,"portIndex":#,"setupPageIndex":0,"responseId":12,"key":[]})", number), ports, false},
        };
        for (const Case& c : cases) {
            // Index 2 is an ordinary port when there are eight, so the port cases would prove
            // nothing with it.
            if (std::string(number) == "2" && !c.listOfTwo)
                continue;
            SCOPED_TRACE(std::string(c.name) + " with index " + number);
            // Taken anew for each case, because all cases run against the same context and only
            // the effect of this one answer matters.
            const int before = c.built(*this);
            // receive() has to return true even though the entry is dropped: a bad index must not
            // make the whole answer fail.
            ASSERT_TRUE(receive(c.json));
            EXPECT_EQ(c.built(*this), before);
        }
    }
}

TEST_F(OutOfRangeAnswers, MatricesAndResourcesTheIntercomCannotHoldAreLeftOut)
{
    // The fixture has already delivered matrices 0 and 1, so the test checks growth and not an
    // absolute size.
    const int matrices = alias<ApplicationState>("appState")->matrixResources()->list().size();
    ASSERT_TRUE(receive(R"({"messageType":39,"matrix":[{"matrixIndex":-1},{"matrixIndex":256},)"
                        R"({"matrixIndex":2147483647},{"matrixIndex":3},{"matrixIndex":3}]})"));
    alias<ApplicationState>("appState")->matrixResources()->updateSync();
    // Of the five entries only matrix 3 is added, and its repetition does not add a second one:
    // -1, 256 and 2147483647 are left out.
    EXPECT_EQ(alias<ApplicationState>("appState")->matrixResources()->list().size(), matrices + 1);

    // A second resource list is ignored by design: start from none.
    context.detachAllByType<KeyAssignmentResource>();
    // Seven entries, two survivors. In matrix 0, index 8 is past the eight ports and 7 is the last
    // valid one, kept once although sent twice. In matrix 1, 65535 is kept and 65536 is not, so
    // the port count of 8 does not limit that matrix. Matrix 256 was never accepted, and its
    // resource goes with it.
    ASSERT_TRUE(receive(R"({"messageType":2,"resource":[)"
                        R"({"resourceType":0,"resourceIndex":2147483647,"matrixIndex":0},)"
                        R"({"resourceType":0,"resourceIndex":8,"matrixIndex":0},)"
                        R"({"resourceType":0,"resourceIndex":65536,"matrixIndex":1},)"
                        R"({"resourceType":0,"resourceIndex":3,"matrixIndex":256},)"
                        R"({"resourceType":0,"resourceIndex":7,"matrixIndex":0},)"
                        R"({"resourceType":0,"resourceIndex":7,"matrixIndex":0},)"
                        R"({"resourceType":0,"resourceIndex":65535,"matrixIndex":1}]})"));
    const auto kept = context.findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) { return r->isAssignable(); });
    // Stops the test here on a wrong count, as the lines below index into the result.
    ASSERT_EQ(kept.size(), 2);
    // The held index is one higher than the one sent: 7 becomes 8, and 65535 becomes 65536. The
    // same step on 2147483647 would overflow an int, so that entry has to be refused before the
    // addition.
    EXPECT_EQ(kept[0]->keyAssignmentIndex(), 8);
    EXPECT_EQ(kept[1]->keyAssignmentIndex(), 65536);
    EXPECT_EQ(kept[1]->matrixResource()->matrixIndex(), 1);
}

TEST_F(OutOfRangeAnswers, NumbersOutsideAnEnumerationAreMappedNeverStored)
{
    // The matrix's device code carried as it came: a code the client has no
    // name for is an unknown device.
    for (const auto* code : {IntMin, "16", "255"}) {
        SCOPED_TRACE(code);
        // Both '#' take the code. Within the address it serves only as a unique key, by which the
        // lookup below finds the device of this round and not one from an earlier round.
        ASSERT_TRUE(receive(with(R"({"messageType":12,"detectedDevices":[{"ipAddress":"10.0.0.#","name":"X",)"
                                 R"("supported":true,"deviceType":#}]})",
                                 code)));
        auto* device = context.find<IntercomDevice>(
            [&](IntercomDevice* d) { return d->connectionString() == QString::fromLatin1("10.0.0.%1").arg(code); });
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->intercomType(), IntercomDeviceType::UNKNOWN);
    }

    // The frame test's result: 255 is the bridge's "no test run", another
    // number a mapping not tested.
    auto* setup = alias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
    ASSERT_TRUE(receive(R"({"messageType":91,"frameMapping":{},"result":255})"));
    EXPECT_EQ(setup->testResult(), FrameMappingChangeResult::NO_TEST_RUN);
    // Sent after the 255 answer on purpose: the result has to change from NO_TEST_RUN to UNKNOWN,
    // so a value merely left in place would not pass.
    ASSERT_TRUE(receive(R"({"messageType":91,"frameMapping":{},"result":77})"));
    EXPECT_EQ(setup->testResult(), FrameMappingChangeResult::UNKNOWN);

    // A result code of a resource change the client does not know is shown
    // as an unspecified failure.
    ASSERT_TRUE(receive(R"({"messageType":49,"result":1,"resourceChange":[)"
                        R"({"resource":{"resourceType":0,"resourceIndex":0,"matrixIndex":0},)"
                        R"("changeResult":[{"param":4,"warning":99}]}],"changeStatistics":{}})"));
    auto* names = context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    // One changeResult entry must give exactly one list entry, which also makes at(0) valid on the
    // next line.
    ASSERT_EQ(names->changeResultLists()->count(), 1);
    EXPECT_EQ(names->changeResultLists()->list().at(0)->errorCode(), ResourceChangeResultWarningCode::Failure_Unspecified);
}
