// The application state: its reset, its proxy's list signals and the two
// visible sorts that the client's start-up installs on its lists.
#include "ApplicationState.h"
#include "EntityProxies.h"
#include "IntercomDevice.h"
#include "IntercomManagerItemViewModel.h"
#include "KeyAssignmentResource.h"

#include <QAbstractItemModelTester>
#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

QSharedPointer<IntercomDevice> device(const QString& name, const QString& address)
{
    auto d = IntercomDevice::build();
    d->setDeviceName(name);
    d->setConnectionString(address);
    return d;
}

// Reads through getVisible(), so the strings come out in the shown order and not in the order of
// appending.
QStringList shownIntercoms(IntercomDeviceProxyListModel* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->getVisible(i)->deviceName() + "@" + list->getVisible(i)->connectionString();
    return rows;
}

// The two sort inputs sit on the row's nested keyAssignmentResource, so a comparator for these
// rows has to reach through it.
QSharedPointer<IntercomManagerItemViewModel> row(int role, int index)
{
    auto r = IntercomManagerItemViewModel::build();
    r->keyAssignmentResource()->setRole(role);
    r->keyAssignmentResource()->setKeyAssignmentIndex(index);
    return r;
}

} // namespace

TEST(ApplicationStateTest, IntercomsShowByNameThenByAddress)
{
    auto state = ApplicationState::build();
    state->installVisibleSorts();
    auto* list = state->availableIntercoms();
    // The tester checks the model's signals against its contents for as long as it lives. In
    // Warning mode an inconsistency is logged and does not by itself fail the test.
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Warning);

    // Addresses compare as text ("10" before "9"); upper case before lower.
    list->append(device("B", "10.0.0.2"));
    list->append(device("A", "10.0.0.9"));
    list->append(device("a", "10.0.0.1"));
    list->append(device("A", "10.0.0.10"));
    list->updateSync();
    EXPECT_EQ(shownIntercoms(list),
              (QStringList{"A@10.0.0.10", "A@10.0.0.9", "B@10.0.0.2", "a@10.0.0.1"}));
    // The source list keeps the order of appending.
    EXPECT_EQ(list->get(0)->deviceName(), "B");

    // A name that sorts first is appended at the end, then moved to row 0.
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    // Both spies start after the first rebuild, so their counts cover the one row appended next.
    QSignalSpy layout(list, &QAbstractItemModel::layoutChanged);
    list->append(device("0", "10.0.0.3"));
    list->updateSync();
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row. Four rows stood at 0 to 3, so the new one
    // enters at 4, and the single layoutChanged then carries it to row 0.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 4);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(list->getVisible(0)->deviceName(), "0");
}

TEST(ApplicationStateTest, ResourceRowsShowByRoleAsSignedNumbers)
{
    auto state = ApplicationState::build();
    state->installVisibleSorts();
    auto* list = state->intercomManagerItemViewModels();

    // The roles arrive out of order, with -1 among them. Compared as signed numbers -1 leads;
    // compared as unsigned it would be the largest and come last. The check reads roles alone, so
    // the order between the two rows of role 0 is left open.
    for (auto [role, index] : {std::pair{3, 1}, {0, 2}, {14, 1}, {-1, 5}, {1, 1}, {0, 1}})
        list->append(row(role, index));
    list->updateSync();

    QList<int> roles;
    for (int i = 0; i < list->count(); ++i)
        roles << list->getVisible(i)->keyAssignmentResource()->role();
    EXPECT_EQ(roles, (QList<int>{-1, 0, 0, 1, 3, 14}));
}

TEST(ApplicationStateTest, ListsKeepSourceOrderUntilTheSortsAreInstalled)
{
    auto state = ApplicationState::build();
    // No sort is installed yet, so the first rebuild shows the source order: B, then A.
    auto* list = state->availableIntercoms();
    list->append(device("B", "1"));
    list->append(device("A", "1"));
    list->updateSync();
    EXPECT_EQ(shownIntercoms(list), (QStringList{"B@1", "A@1"}));

    // Installing does not rebuild; the next edit shows the new order.
    state->installVisibleSorts();
    EXPECT_EQ(shownIntercoms(list), (QStringList{"B@1", "A@1"}));
    // Marks the list as changed and rebuilds before returning, so the new order can be read
    // without an event loop turn. A rebuild with no edit pending would otherwise have nothing to
    // do.
    list->flagDirtySync();
    EXPECT_EQ(shownIntercoms(list), (QStringList{"A@1", "B@1"}));
}

// A null entry is less than a real one, and neither two nulls nor an object and itself are less
// than each other. A sort relies on this strict ordering: a comparator that answered true both
// ways round would make the result of std::sort undefined.
TEST(ApplicationStateTest, EmptyEntriesSortFirstWithoutFault)
{
    auto a = device("A", "1");
    EXPECT_TRUE(ApplicationState::availableIntercomLess(nullptr, a.data()));
    EXPECT_FALSE(ApplicationState::availableIntercomLess(a.data(), nullptr));
    EXPECT_FALSE(ApplicationState::availableIntercomLess(nullptr, nullptr));
    EXPECT_FALSE(ApplicationState::availableIntercomLess(a.data(), a.data()));

    auto r = row(1, 1);
    EXPECT_TRUE(ApplicationState::intercomManagerItemLess(nullptr, r.data()));
    EXPECT_FALSE(ApplicationState::intercomManagerItemLess(r.data(), nullptr));
    EXPECT_FALSE(ApplicationState::intercomManagerItemLess(nullptr, nullptr));
}

TEST(ApplicationStateTest, ResetResetsItsOwnInstancesInPlaceAndKeepsRows)
{
    auto state = ApplicationState::build();
    // The raw pointers are kept so that identity can be compared after the reset: the state must
    // write into these same objects, because other holders of them would not learn of a
    // replacement.
    auto* model = state->applicationModelProperty();
    auto* intercom = state->activeIntercomProperty();
    model->setPendingChangesCount(5);
    // This value is set away from its neighbours on purpose: the pending count returns to 0 on
    // reset, while the connection status stays CONNECTED.
    model->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    intercom->setDeviceName("Main");
    state->availableIntercoms()->append(IntercomDevice::build());
    // Without this rebuild count() would still read 0, and the check that the row outlives the
    // reset would have no shown row to look at.
    state->availableIntercoms()->updateSync();

    QSignalSpy referenceChanged(state.data(), &ApplicationState::applicationModelChanged);
    state->reset();

    EXPECT_EQ(state->applicationModelProperty(), model);
    EXPECT_EQ(model->pendingChangesCount(), 0);
    EXPECT_EQ(model->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_EQ(intercom->deviceName(), QString());
    // The references point to the same objects as before, so there is no change of reference to
    // announce.
    EXPECT_EQ(referenceChanged.count(), 0);
    EXPECT_EQ(state->availableIntercoms()->count(), 1);
}

// QML binds the lists by these signal names, one of them capitalised.
TEST(ApplicationStateTest, ProxyNotifiesEachListByItsQmlSignal)
{
    const QStringList expected{
        "availableIntercomChanged", "intercomManagerItemViewModelChanged", "inputAlphaResourceChanged",
        "agrpResourceChanged", "keyPanelKeyCopySelectionChanged", "portEditorKeyAssignmentSelectionModelChanged",
        "imKeyAssignmentSelectionModelChanged", "matrixResourceChanged", "resourceSearchTermChanged",
        "portEditorViewModelChanged", "propertyEditorVmChanged", "partyLineEditorVmChanged",
        "specialListEditorVmChanged", "ifbEditorVmChanged", "ifbSpecialListEditorVmChanged",
        "assignmentGroupEditorVmChanged", "NameEditorVmChanged", "intercomFrameModelChanged",
        "intercomFrameVmChanged", "intercomFrameSetupVmChanged", "redundantFrameModelChanged",
        "redundantFrameWarningChanged", "panelModeVmChanged", "keyPanelFirmwareChanged", "nameModelChanged"};

    // The meta-object lists properties in the order of declaration, so the expected names are
    // compared by position as well as by spelling. Moving a property in the proxy means moving its
    // name here too.
    const QMetaObject& meta = RApplicationStateProxy::staticMetaObject;
    QStringList notified;
    // propertyOffset() skips what the proxy inherits, leaving the properties it declares itself.
    // One without a notify signal would add an empty name and fail the comparison.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        notified << QString::fromLatin1(meta.property(i).notifySignal().name());
    EXPECT_EQ(notified, expected);
}
