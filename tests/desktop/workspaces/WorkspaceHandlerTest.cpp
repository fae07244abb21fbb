// Workspaces: the folder's listing, save, load, delete, the auto-saved layout
// and the change mark, with the dock layout service on a temporary HOME.

#include "../application/AppFixture.h"

#include "docking/Docking.h"
#include "handlers/workspaces/WorkspaceActionHandler.h"
#include "services/KDDockWidgetService.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace zorvan_desktopclient;

// Runs the workspace handler and the real dock service on a home folder that exists only for the
// test. Tests dispatch actions and then check both sides: the files on disk and the entities in
// the store.
class WorkspaceTest : public AppFixture {
protected:
    WorkspaceTest() : savedHome_(qgetenv("HOME"))
    {
        // HOME has to change before the service is created, so that it finds the temporary folder
        // from its first access on.
        qputenv("HOME", home_.path().toUtf8());
        service_ = std::make_unique<KDDockWidgetService>();
        // The service reports changes as actions. Passing them to the dispatcher is what brings a
        // change on disk into the workspace settings the tests read.
        QObject::connect(service_.get(), &KDDockWidgetService::workspaceSettingsChanged,
                         [this](const KDDockWidgetService::WorkspaceSettingsChangedAction& action) {
                             dispatcher.dispatch(action);
                         });
        // A copy, so the fixture's own context stays without the dock service.
        ActionHandlerContext workspaceContext = handlerContext;
        workspaceContext.dockWidgetService = service_.get();
        workspaces_ = std::make_unique<WorkspaceActionHandler>(workspaceContext);
        // Only a pointer is registered; workspaces_ keeps the ownership.
        dispatcher.registerHandler(workspaces_.get());
    }
    // Runs before the members are destroyed, so HOME is back before the temporary folder is
    // removed.
    ~WorkspaceTest() override { qputenv("HOME", savedHome_); }

    // Ends in a slash, so a file name can be appended directly.
    QString folder() const { return home_.path() + QStringLiteral("/.orvel/workspaces/"); }
    // Writes past the service, which learns of the file only when it reads the folder or is asked
    // to load it. The folder must exist, since QFile creates no directories. A failed assertion
    // leaves only this helper, not the calling test.
    void writeFile(const QString& name, const QByteArray& data = "{}") const
    {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    WorkspaceSettings* settings() const { return alias<WorkspaceSettings>("workspaceSettings"); }
    QStringList fileNames() const
    {
        QStringList names;
        for (const auto& file : settings()->workspaceFiles()->list())
            names << file->fileName();
        return names;
    }
    // Returns a null pointer for an unlisted name, so callers that use the result directly rely on
    // the entry being there. The shared pointer keeps an entity alive even if the list drops it.
    QSharedPointer<WorkspaceFile> entity(const QString& name) const
    {
        for (const auto& file : settings()->workspaceFiles()->list()) {
            if (file->fileName() == name)
                return file;
        }
        return {};
    }

    // Declared first and therefore destroyed last, after the service that works in it.
    QTemporaryDir home_;
    QByteArray savedHome_;
    std::unique_ptr<KDDockWidgetService> service_;
    std::unique_ptr<WorkspaceActionHandler> workspaces_;
};

TEST_F(WorkspaceTest, ListsTheFolderWithoutTheAutoSavedLayout)
{
    writeFile(QStringLiteral("autoSavedLayout.json"));
    writeFile(QStringLiteral("Studio A.json"));
    writeFile(QStringLiteral("notes.txt"));
    service_->ReadWorkspaceFileDirectory();

    const QStringList names = fileNames();
    // Compared as sets because the listing order is not part of the test; the size check then
    // rules out duplicates. "notes.txt" shows that the suffix is cut and need not be json.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), (QSet<QString>{QStringLiteral("Studio A"), QStringLiteral("notes")}));
    EXPECT_EQ(names.size(), 2);
    for (const auto& file : settings()->workspaceFiles()->list()) {
        EXPECT_TRUE(context.contains(file->getId()));
        EXPECT_GT(file->timeSinceLastOpened(), 0u);
    }
}

TEST_F(WorkspaceTest, SavingANewNameAddsItAsLoadedAndSavingAgainChangesNoEntity)
{
    // Taken before the save, so the entity's time can be equal within the same millisecond but not
    // earlier.
    const quint64 before = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    dispatch(SaveLayoutAction{QStringLiteral("Studio A")});
    ASSERT_TRUE(QFile::exists(folder() + QStringLiteral("Studio A.json")));
    ASSERT_EQ(fileNames(), QStringList{QStringLiteral("Studio A")});
    const auto saved = entity(QStringLiteral("Studio A"));
    EXPECT_GE(saved->timeSinceLastOpened(), before);
    EXPECT_EQ(settings()->loadedLayout(), QStringLiteral("Studio A"));

    // Neither value could come from a save, so if both survive the second one, it touched neither
    // the entity nor the loaded name.
    settings()->setLoadedLayout(QStringLiteral("other"));
    saved->setTimeSinceLastOpened(5);
    dispatch(SaveLayoutAction{QStringLiteral("Studio A")});
    EXPECT_EQ(fileNames(), QStringList{QStringLiteral("Studio A")});
    EXPECT_EQ(saved->timeSinceLastOpened(), 5u);
    EXPECT_EQ(settings()->loadedLayout(), QStringLiteral("other"));
}

TEST_F(WorkspaceTest, NamesThatCouldLeaveTheFolderAreRefusedAndNothingIsWritten)
{
    // Where "../escaped" would end up: one level above the workspaces folder, with the json suffix
    // added.
    const QString outside = home_.path() + QStringLiteral("/.orvel/escaped.json");
    // Covers the empty name, both kinds of separator, the parent folder, a leading dot and a
    // subfolder.
    for (const char* name : {"", "../escaped", "a/b", "a\\b", "..", ".hidden", "factory presets/factoryPreset1"}) {
        dispatch(SaveLayoutAction{QString::fromUtf8(name)});
        dispatch(DeleteLayoutAction{QString::fromUtf8(name)});
    }
    EXPECT_TRUE(fileNames().isEmpty());
    EXPECT_FALSE(QFile::exists(outside));
    // Hidden files are included because a file written for ".hidden" would otherwise be missing
    // from the listing.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(WorkspaceTest, DeleteOutsideTheFolderIsRefused)
{
    // The file carries the json suffix, so "../keep" would hit exactly this one if the name were
    // accepted.
    QFile victim(home_.path() + QStringLiteral("/.orvel/keep.json"));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.close();
    dispatch(DeleteLayoutAction{QStringLiteral("../keep")});
    EXPECT_TRUE(victim.exists());
}

TEST_F(WorkspaceTest, DeletingTheLoadedAndStartupWorkspaceClearsBoth)
{
    dispatch(SaveLayoutAction{QStringLiteral("Studio A")});
    dispatch(SaveLayoutAction{QStringLiteral("Studio B")});
    auto* app = alias<ApplicationSettings>("applicationSettings");
    app->setStartupLayout(QStringLiteral("Studio B"));
    // The id is read beforehand, because the entity can no longer be looked up by name after the
    // delete.
    const QUuid id = entity(QStringLiteral("Studio B"))->getId();
    // Saving a new name makes it the loaded one, so the later save of Studio B decides.
    ASSERT_EQ(settings()->loadedLayout(), QStringLiteral("Studio B"));

    dispatch(DeleteLayoutAction{QStringLiteral("Studio B")});

    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("Studio B.json")));
    EXPECT_EQ(fileNames(), QStringList{QStringLiteral("Studio A")});
    EXPECT_FALSE(context.contains(id));
    EXPECT_EQ(settings()->loadedLayout(), QString());
    EXPECT_EQ(app->startupLayout(), QString());

    // A workspace that is not there: nothing changes.
    dispatch(DeleteLayoutAction{QStringLiteral("Studio C")});
    EXPECT_EQ(fileNames(), QStringList{QStringLiteral("Studio A")});
}

TEST_F(WorkspaceTest, LoadingMarksTheWorkspaceLoadedOrNamesItInTheErrorDialog)
{
    dispatch(SaveLayoutAction{QStringLiteral("Studio A")});
    // Clears what the save has set, so the checks below can only pass through the load itself.
    settings()->setLoadedLayout(QString());
    entity(QStringLiteral("Studio A"))->setTimeSinceLastOpened(5);

    dispatch(LoadLayoutAction{QStringLiteral("Studio A")});
    EXPECT_EQ(settings()->loadedLayout(), QStringLiteral("Studio A"));
    EXPECT_GT(entity(QStringLiteral("Studio A"))->timeSinceLastOpened(), 5u);
    EXPECT_FALSE(vs()->isWorkspacesErrorDialogVisible());

    // The file has no entry in the list; loading goes by the name on disk. The failed load must
    // leave Studio A as the loaded workspace.
    writeFile(QStringLiteral("Broken.json"), "{not json");
    dispatch(LoadLayoutAction{QStringLiteral("Broken")});
    EXPECT_TRUE(vs()->isWorkspacesErrorDialogVisible());
    EXPECT_EQ(vs()->workspaceNameError(), QStringLiteral("Broken"));
    EXPECT_EQ(settings()->loadedLayout(), QStringLiteral("Studio A"));
}

TEST_F(WorkspaceTest, AutoSavedLayoutIsWrittenOnceAndGetsItsEntryWhenSaved)
{
    const QString path = folder() + QStringLiteral("autoSavedLayout.json");
    // Verified: written once, no entry.
    dispatch(VerifyAutoSavedLayoutExistsAction{});
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(fileNames().isEmpty());

    // This text is not a layout, so finding it unchanged proves that the second check did not
    // write the file again.
    writeFile(QStringLiteral("autoSavedLayout.json"), "kept");
    dispatch(VerifyAutoSavedLayoutExistsAction{});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));

    // Saved (as the window does when it closes): an entry as for any name.
    dispatch(SaveLayoutAction{QStringLiteral("autoSavedLayout")});
    EXPECT_EQ(fileNames(), QStringList{QStringLiteral("autoSavedLayout")});
    EXPECT_EQ(settings()->loadedLayout(), QStringLiteral("autoSavedLayout"));
}

TEST_F(WorkspaceTest, ChangeMarkFollowsTheLoadedWorkspaceOutsideARestore)
{
    dispatch(SaveLayoutAction{QStringLiteral("Studio A")});
    dispatch(SaveLayoutAction{QStringLiteral("Studio B")});
    // Studio B was saved last and would be the loaded one, so Studio A is set by hand to show that
    // the mark follows this name.
    settings()->setLoadedLayout(QStringLiteral("Studio A"));

    dispatch(SetWorkspaceChangedAction{true});
    EXPECT_TRUE(entity(QStringLiteral("Studio A"))->workspace_changed());
    EXPECT_FALSE(entity(QStringLiteral("Studio B"))->workspace_changed());

    // The registry is one shared instance, so endRestore has to follow or later tests would run as
    // if inside a restore.
    docking::DockRegistry::instance()->beginRestore();
    dispatch(SetWorkspaceChangedAction{false});
    docking::DockRegistry::instance()->endRestore();
    // The mark was true and the action asked for false, so its survival shows that the action was
    // ignored during the restore. The same action takes effect below.
    EXPECT_TRUE(entity(QStringLiteral("Studio A"))->workspace_changed());

    dispatch(SetWorkspaceChangedAction{false});
    EXPECT_FALSE(entity(QStringLiteral("Studio A"))->workspace_changed());
}
