// The names editor connected to a live intercom: the real bridge program
// talking to the fake matrix on loopback, the client logged in as a user
// does. The editor shows the ports' names the matrix gives, as the Intercom
// Manager does, and exports them to a workbook.

#include "ClientSession.h"
#include "LiveMatrixScripts.h"

#include "AllEntities.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

int connectionStatus() { return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt(); }

// Texts of the shown items under `item`.
void collectTexts(QQuickItem* item, QStringList& texts)
{
    if (item == nullptr || !item->isVisible())
        return;
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        texts << text.toString();
    for (QQuickItem* child : item->childItems())
        collectTexts(child, texts);
}

} // namespace

TEST(NamesEditorLive, ShowsThePortNamesOfALiveMatrix)
{
    OrvelTest::FakeMatrix matrix;
    OrvelTest::ScriptSmallLiveMatrix(matrix);
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    e2e::run(QStringLiteral("userActions.intercomConnect('127.0.0.1:%1')").arg(matrix.GetEndpoint().port));
    // The matrix asks for a login, as a live intercom does (the intercom's
    // status: insecure authentication needed).
    ASSERT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("activeIntercom"), "intercomStatus").toInt() == 2; }))
        << e2e::bridgeLog().right(3000).toStdString();
    e2e::run(QStringLiteral("userActions.intercomLogin('operator', 'secret')"));
    ASSERT_TRUE(e2e::waitFor([] { return connectionStatus() == 2; })) << e2e::bridgeLog().right(4000).toStdString();

    auto& registry = *e2e::application().entityContext();
    auto portNamed = [&](const QString& name) {
        return registry.find<KeyAssignmentResource>([&](KeyAssignmentResource* r) {
            return r->role() == 0 && r->alpha_4() == name;
        });
    };
    ASSERT_TRUE(e2e::waitFor([&] { return portNamed(QStringLiteral("LP08")) != nullptr; }))
        << "the ports' names did not arrive\n" << e2e::bridgeLog().right(3000).toStdString();

    e2e::run(QStringLiteral("window.openDockWidget(window.namesEditorDock)"));
    e2e::run(QStringLiteral("nameEditorActions.viewResourceType(0, 10)"));
    QStringList texts;
    const bool listed = e2e::waitFor([&] {
        texts.clear();
        QObject* editor = e2e::findObject(QStringLiteral("nameEditor"));
        collectTexts(qobject_cast<QQuickItem*>(editor), texts);
        // The first rows, as many as the window shows.
        return texts.contains(QStringLiteral("LP01")) && texts.contains(QStringLiteral("LP02"))
            && texts.contains(QStringLiteral("LP03"));
    });
    auto* editor = qobject_cast<QQuickItem*>(e2e::findObject(QStringLiteral("nameEditor")));
    e2e::screenshot(QStringLiteral("e2e-names-editor-live"), editor ? editor->window() : nullptr);
    EXPECT_TRUE(listed) << texts.join(QLatin1Char('|')).toStdString();
    // A row for each of the eight ports.
    int portRows = 0;
    registry.find<NameModel>([&](NameModel* r) {
        portRows += r->intercomManagerItemViewModel()->keyAssignmentResource()->role() == 0 ? 1 : 0;
        return false;
    });
    EXPECT_EQ(portRows, 8);

    // Its names go to a workbook: the progress window gives way to the result.
    const QString book = e2e::home() + QStringLiteral("/live.xlsx");
    e2e::run(QStringLiteral("nameEditorActions.exportNamesToXls('%1')").arg(book));
    EXPECT_TRUE(e2e::waitFor([] {
        return e2e::value(QStringLiteral("vsModel"), "isExportResultDialogVisible").toBool()
            && !e2e::value(QStringLiteral("vsModel"), "isExportingToFileDialogVisible").toBool();
    })) << e2e::bridgeLog().right(3000).toStdString();
    EXPECT_GT(QFileInfo(book).size(), 0);
}
