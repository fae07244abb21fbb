// Saving the connected intercom to a file the client can't write: the user
// is told why, nothing counts as saved, and a later save to a good path
// works.

#include "ClientSession.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

#include <QDir>
#include <QFile>
#include <QMetaObject>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

FileModeModel* fileMode()
{
    return static_cast<FileModeModel*>(e2e::entity(QStringLiteral("fileModeModel")));
}

bool dialogShown()
{
    QObject* dialog = e2e::findObject(QStringLiteral("fileSaveErrorDialog"));
    return dialog && dialog->property("visible").toBool();
}

} // namespace

TEST(FileSaveE2E, AFileThatCannotBeWrittenIsReportedUntilClosedAndAGoodPathSaves)
{
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    // The connection's notice comes with the lists; closed first, so the
    // screenshot shows the error.
    const auto noticeShown = [] {
        return e2e::value(QStringLiteral("vsModel"), "isIntercomConnectSuccessWindowVisible").toBool();
    };
    e2e::waitFor(noticeShown, std::chrono::seconds(10));
    e2e::run(QStringLiteral("appActions.showIntercomConnectSuccessWindow(false)"));
    ASSERT_TRUE(e2e::waitFor([&] { return !noticeShown(); }));
    const QString unwritable = QDir(e2e::home()).filePath(QStringLiteral("no-such-folder/saved.korb"));

    e2e::run(QStringLiteral("fileIOActions.saveFile('%1')").arg(unwritable));
    ASSERT_TRUE(e2e::waitFor([] { return !fileMode()->fileSaveError().isEmpty(); })) << e2e::clientLog().toStdString();
    EXPECT_FALSE(fileMode()->savingFile());
    EXPECT_FALSE(QFile::exists(unwritable));
    ASSERT_TRUE(e2e::waitFor(dialogShown));
    QObject* path = e2e::findObject(QStringLiteral("pathText"));
    ASSERT_TRUE(path != nullptr);
    EXPECT_EQ(path->property("text").toString(), unwritable);
    e2e::screenshot(QStringLiteral("FileSaveErrorDialog"));

    QMetaObject::invokeMethod(e2e::findObject(QStringLiteral("fileSaveErrorDialog")), "onClose");
    ASSERT_TRUE(e2e::waitFor([] { return !dialogShown(); }));

    // The same failure again is shown again.
    e2e::run(QStringLiteral("fileIOActions.saveFile('%1')").arg(unwritable));
    EXPECT_TRUE(e2e::waitFor(dialogShown));
    QMetaObject::invokeMethod(e2e::findObject(QStringLiteral("fileSaveErrorDialog")), "onClose");
    ASSERT_TRUE(e2e::waitFor([] { return !dialogShown(); }));

    const QString good = QDir(e2e::home()).filePath(QStringLiteral("saved.korb"));
    e2e::run(QStringLiteral("fileIOActions.saveFile('%1')").arg(good));
    ASSERT_TRUE(e2e::waitFor([&] { return QFile(good).size() > 0; })) << e2e::clientLog().toStdString();
    EXPECT_TRUE(fileMode()->fileSaveError().isEmpty());
    EXPECT_FALSE(dialogShown());
}
