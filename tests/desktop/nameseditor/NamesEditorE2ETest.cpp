// The names editor against the real bridge's simulated intercom ("mockdata"):
// the editor's document in the program's main window, a name edited in the
// table and through the popup, three names pasted; each edit comes back from
// the bridge as a pending change of the resource.

#include "ClientSession.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

velmoclient::EntityContext& context()
{
    return *e2e::application().entityContext();
}

KeyAssignmentResource* portResource(int number)
{
    NameModel* row = context().find<NameModel>([number](NameModel* r) {
        const auto resource = r->intercomManagerItemViewModel()->keyAssignmentResource();
        return resource->role() == 0 && resource->keyAssignmentIndex() == number;
    });
    return row ? row->intercomManagerItemViewModel()->keyAssignmentResource().data() : nullptr;
}

QObject* findIn(QObject* object, const QString& name)
{
    if (object == nullptr)
        return nullptr;
    if (object->objectName() == name)
        return object;
    if (QObject* found = object->findChild<QObject*>(name))
        return found;
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findIn(child, name))
                return found;
        }
    }
    return nullptr;
}

void typeText(QWindow* window, const QString& text)
{
    for (const QChar ch : text) {
        const QChar upper = ch.toUpper();
        const auto key = upper.unicode() < 0x80 ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, window, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(ch), Qt::NoModifier);
    }
}

} // namespace

TEST(NamesEditor, EditInTheTableAndThePopupAndPasteThreeNames)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::waitFor([] { return portResource(5) != nullptr; })) << e2e::clientLog().toStdString();

    // The editor's dock content, as the main window loads it.
    QQuickWindow* window = e2e::mainWindow();
    ASSERT_TRUE(window);
    const QVariant created = e2e::run(QStringLiteral(
        "Qt.createComponent('qrc:/qml/nameseditor/NameEditor.qml').createObject(window.contentItem, "
        "{ objectName: 'e2eNameEditor', width: window.width, height: window.height, z: 100 })"));
    auto* editor = qvariant_cast<QObject*>(created);
    ASSERT_TRUE(editor) << e2e::clientLog().toStdString();
    e2e::run(QStringLiteral("nameEditorActions.nameEditorOpen()"));
    e2e::run(QStringLiteral("nameEditorActions.viewResourceType(0, 10)"));
    auto* table = qobject_cast<QQuickItem*>(findIn(editor, QStringLiteral("nameTable")));
    auto* tableView = findIn(editor, QStringLiteral("nameEditorTableView"));
    ASSERT_TRUE(table && tableView);
    ASSERT_TRUE(e2e::waitFor([&] { return table->property("rows").toInt() >= 5; }));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-open"));
    auto* selection = qvariant_cast<QItemSelectionModel*>(tableView->property("selectedItems"));
    ASSERT_TRUE(selection);

    // In the table: the 4-character name of port 1, pasted into its cell.
    selection->setCurrentIndex(selection->model()->index(0, 3), QItemSelectionModel::ClearAndSelect);
    table->forceActiveFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("TBL1"));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(e2e::waitFor([] { return portResource(1)->alpha_4_changed(); })) << e2e::clientLog().toStdString();
    EXPECT_EQ(portResource(1)->alpha_4(), QStringLiteral("TBL1"));

    // Through the popup: the 6-character name of port 2.
    QMetaObject::invokeMethod(tableView, "fillAndOpen", Q_ARG(QVariant, 1), Q_ARG(QVariant, 4));
    auto* name6 = qobject_cast<QQuickItem*>(findIn(editor, QStringLiteral("name6")));
    ASSERT_TRUE(name6);
    ASSERT_TRUE(e2e::waitFor([&] { return name6->hasActiveFocus(); }));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    typeText(window, QStringLiteral("POPUP2"));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-popup"));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(e2e::waitFor([] { return portResource(2)->alpha_6_changed(); })) << e2e::clientLog().toStdString();
    EXPECT_EQ(portResource(2)->alpha_6(), QStringLiteral("POPUP2"));

    // Three names pasted from port 3 down.
    selection->setCurrentIndex(selection->model()->index(2, 3), QItemSelectionModel::ClearAndSelect);
    table->forceActiveFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("PST3\nPST4\nPST5\n"));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(e2e::waitFor([] { return portResource(5)->alpha_4_changed(); })) << e2e::clientLog().toStdString();
    for (int number : {3, 4, 5}) {
        EXPECT_TRUE(portResource(number)->alpha_4_changed()) << number;
        EXPECT_EQ(portResource(number)->alpha_4(), QStringLiteral("PST%1").arg(number));
    }
    EXPECT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("appModel"), "resourcePendingChangesCount").toInt() > 0; }));
    // The table shows the names the bridge confirmed.
    QQuickItem* pasted = nullptr;
    QMetaObject::invokeMethod(table, "itemAtCell", Q_RETURN_ARG(QQuickItem*, pasted), Q_ARG(int, 3), Q_ARG(int, 4));
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->property("cellValue").toString(), QStringLiteral("PST5"));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-edited"));
}
