// The configuration, frame set-up, port allocation and file dialogs against
// the real bridge's simulated intercoms: every document loads without a QML
// warning, a configuration file round trip keeps a count and a frame size,
// one file merges into another, and a port's new allocation comes back with
// the bridge's warnings.

#include "ClientSession.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace zorvan_desktopclient;

namespace {

velmoclient::EntityContext& context()
{
    return *e2e::application().entityContext();
}

template <typename T>
T* alias(const char* name)
{
    return context().getByAlias<T>(QString::fromLatin1(name));
}

bool connectTo(const char* intercom)
{
    if (!e2e::waitForBridge())
        return false;
    e2e::application().apiClient()->IntercomConnect(intercom);
    auto* app = alias<ApplicationModel>("appModel");
    auto* active = alias<IntercomDevice>("activeIntercom");
    return e2e::waitFor([&] { return app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED; })
        && e2e::waitFor([&] { return active->portCount() > 0; });
}

// QML warnings of this area's documents, collected while the test runs.
class DocumentWarnings {
public:
    DocumentWarnings()
    {
        QObject::connect(e2e::application().qmlEngine(), &QQmlEngine::warnings, &guard_,
                         [this](const QList<QQmlError>& errors) {
                             for (const QQmlError& error : errors)
                                 list_ << error.toString();
                         });
    }
    QStringList mine() const
    {
        QStringList out;
        for (const QString& w : list_) {
            if (w.contains(QLatin1String("/configuration/")) || w.contains(QLatin1String("/dialogs/")))
                out << w;
        }
        return out;
    }

private:
    QObject guard_;
    QStringList list_;
};

// Sets a dialog's flag as the visibility actions do; the header loads the
// dialog while it is set.
void showFlag(const char* flag, bool shown)
{
    using Setter = void (VisualStateModel::*)(bool);
    static const std::map<std::string, Setter> setters = {
        {"isNewIntercomSizeWindowVisible", &VisualStateModel::setIsNewIntercomSizeWindowVisible},
        {"isIntercomSizeWindowVisible", &VisualStateModel::setIsIntercomSizeWindowVisible},
        {"isFrameSetupWindowVisible", &VisualStateModel::setIsFrameSetupWindowVisible},
        {"isFrameLicenseWindowVisible", &VisualStateModel::setIsFrameLicenseWindowVisible},
        {"isPortAllocationWindowVisible", &VisualStateModel::setIsPortAllocationWindowVisible},
        {"isFileModeResultDialogVisible", &VisualStateModel::setIsFileModeResultDialogVisible},
        {"isSwitchToFileModeDialogVisible", &VisualStateModel::setIsSwitchToFileModeDialogVisible},
    };
    (alias<VisualStateModel>("vsModel")->*setters.at(flag))(shown);
}

// Whether the popup of that object name is shown: an open popup shows its
// item in the window's overlay, under the window's content item.
// In any window: a dialog is drawn in a window of its own.
bool popupShown(const char* objectName)
{
    const std::function<bool(QQuickItem*)> shown = [&](QQuickItem* item) {
        if (item->isVisible() && item->parent() && item->parent()->objectName() == QLatin1String(objectName))
            return true;
        for (QQuickItem* child : item->childItems()) {
            if (shown(child))
                return true;
        }
        return false;
    };
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick != nullptr && quick->isVisible() && shown(quick->contentItem()))
            return true;
    }
    return false;
}

void settle()
{
    e2e::waitFor([] { return false; }, std::chrono::milliseconds(400));
}

// Saves what the connection shows (a live intercom or an open file) to path.
bool saveFile(const QString& path)
{
    QFile::remove(path);
    e2e::run(QStringLiteral("fileIOActions.saveFile('%1')").arg(path));
    return e2e::waitFor([&] { return QFile(path).size() > 0; });
}

// Saves the live intercom and leaves it, as the save-then-switch prompt is
// answered with no.
bool saveLive(const QString& path)
{
    if (!saveFile(path))
        return false;
    e2e::run("appActions.showSwitchToFileModeDialog(false)");
    return true;
}

// Opens a file offline after closing whatever the connection shows.
bool openOffline(const QString& path)
{
    auto* files = alias<FileModeModel>("fileModeModel");
    e2e::run("userActions.intercomDisconnect()");
    if (!e2e::waitFor([&] { return !files->isInFileMode(); }))
        return false;
    e2e::run(QStringLiteral("fileIOActions.openFile('%1')").arg(path));
    const bool opened = e2e::waitFor([&] {
        return files->isInFileMode() && files->fileOpenResult() == FileOpenResult::FILE_OPEN_COMPLETE;
    });
    EXPECT_TRUE(opened) << "in file mode " << files->isInFileMode() << " result " << files->fileOpenResult() << "\n"
                        << e2e::clientLog().right(3000).toStdString();
    e2e::run("appActions.showFileModeResultDialog(false)");
    return opened;
}

// Tests the configuration's pending edits until the answer allows them, then applies them.
bool testAndApplyConfiguration()
{
    auto* cfg = alias<IntercomConfigurationModel>("intercomConfigurationModel");
    if (!e2e::waitFor([&] {
            e2e::run("intercomConfigurationActions.checkIfValid()");
            return cfg->isValidConfiguration();
        }))
        return false;
    e2e::run("intercomConfigurationActions.applyConfigurationChanges()");
    return true;
}

int frameSize(int position)
{
    const auto frames = alias<ApplicationState>("appState")->intercomFrameModels()->list();
    return position < frames.size() ? frames[position]->frameSize() : -1;
}

// Port 1 of matrix 0 as the resource list shows it.
KeyAssignmentResource* portOne()
{
    auto* row = context().find<IntercomManagerItemViewModel>([](IntercomManagerItemViewModel* item) {
        const auto resource = item->keyAssignmentResource();
        return resource && resource->role() == 0 && resource->keyAssignmentIndex() == 1 && resource->matrixResource()
            && resource->matrixResource()->matrixIndex() == 0;
    });
    return row ? row->keyAssignmentResource().data() : nullptr;
}

} // namespace

TEST(ConfigurationE2E, DialogsLoadWithoutWarningsAndAreShown)
{
    DocumentWarnings warnings;
    ASSERT_TRUE(connectTo("mockdata-hybridhalvo")) << e2e::clientLog().toStdString();
    auto* appState = alias<ApplicationState>("appState");
    e2e::application().apiClient()->RequestIntercomConfiguration();
    e2e::application().apiClient()->RequestPortAllocationTable();
    EXPECT_TRUE(e2e::waitFor([&] { return appState->intercomFrameModels()->count() > 1; }, std::chrono::seconds(15)));

    e2e::run("window.openIntercomConfiguration()");
    settle();
    QObject* configuration = e2e::findObject(QStringLiteral("intercomConfigurationDialog"));
    ASSERT_TRUE(configuration != nullptr);
    e2e::screenshot(QStringLiteral("IntercomConfigurationDialog"));
    QMetaObject::invokeMethod(configuration, "closeAs", Q_ARG(QVariant, false));

    struct Shown {
        const char* flag;
        const char* show;
        const char* screenshot;
    };
    e2e::run("appActions.requestFrameMapping()");
    e2e::run("appActions.requestPortAllocationTable()");
    const Shown dialogs[] = {
        {"isNewIntercomSizeWindowVisible", "showNewIntercomSizeWindow", "NewIntercomSizeDialog"},
        {"isFrameSetupWindowVisible", "showFrameSetupWindow", "FrameSetupDialog"},
        {"isFrameLicenseWindowVisible", "showFrameLicenseWindow", "FrameLicenseDialog"},
        {"isPortAllocationWindowVisible", "showPortAllocationWindow", "PortAllocationDialog"},
        {"isFileModeResultDialogVisible", "showFileModeResultDialog", "FileModeResultDialog"},
        {"isSwitchToFileModeDialogVisible", "showSwitchToFileModeDialog", "SwitchToFileModeDialog"},
    };
    for (const Shown& d : dialogs) {
        SCOPED_TRACE(d.screenshot);
        showFlag(d.flag, true);
        settle();
        e2e::screenshot(QLatin1String(d.screenshot));
        showFlag(d.flag, false);
        settle();
    }
    // The size dialog over a preview of the live frames.
    e2e::run("intercomConfigurationActions.changeIntercomType(15)");
    e2e::run("intercomConfigurationActions.loadLiveFrames(15)");
    showFlag("isIntercomSizeWindowVisible", true);
    settle();
    e2e::screenshot(QStringLiteral("IntercomSizeDialog"));
    showFlag("isIntercomSizeWindowVisible", false);
    settle();
    EXPECT_TRUE(warnings.mine().isEmpty()) << warnings.mine().join('\n').toStdString();
}

// A file's party line count and a frame's size survive apply, save and
// reopen; a frame mapping edit passes the frame set-up's test and applies on a
// file, and as it names one frame it keeps the others (the file format has no
// place for a frame's address, so only the frames are checked after
// reopening).
TEST(ConfigurationE2E, AConfigurationFileKeepsACountAndAFrameSize)
{
    ASSERT_TRUE(connectTo("mockdata-halvo")) << e2e::clientLog().toStdString();
    auto* cfg = alias<IntercomConfigurationModel>("intercomConfigurationModel");
    auto* appState = alias<ApplicationState>("appState");
    const QString first = QDir(e2e::home()).filePath(QStringLiteral("halvo.korb"));
    const QString second = QDir(e2e::home()).filePath(QStringLiteral("halvo-edited.korb"));

    ASSERT_TRUE(saveLive(first));
    ASSERT_TRUE(openOffline(first));

    // A count: tested, applied.
    e2e::run("appActions.requestIntercomConfiguration()");
    ASSERT_TRUE(e2e::waitFor([&] { return cfg->partyLineCount() > 0 && appState->intercomFrameModels()->count() > 1; }));
    const int frameCount = appState->intercomFrameModels()->count();
    const int count = cfg->partyLineCount() + 1;
    e2e::run(QStringLiteral("intercomConfigurationActions.changePartyLineCount(%1)").arg(count));
    ASSERT_TRUE(testAndApplyConfiguration()) << "test result " << cfg->testResult();
    // Applied to the file: no longer marked as a pending edit.
    EXPECT_TRUE(e2e::waitFor([&] { return !cfg->isPartyLineCount_changed() && !cfg->hasConfigurationChanged(); }))
        << e2e::clientLog().right(3000).toStdString();
    e2e::run("appActions.requestIntercomConfiguration()");
    ASSERT_TRUE(e2e::waitFor([&] { return cfg->partyLineCount() == count; }));
    EXPECT_FALSE(cfg->isPartyLineCount_changed());

    // A frame's address: the edit names one frame.
    auto* setup = alias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
    e2e::run("appActions.requestPortAllocationTable()");
    e2e::run("appActions.requestFrameMapping()");
    ASSERT_TRUE(e2e::waitFor([&] { return setup->intercomFrameModels()->count() > 1; }));
    e2e::run("intercomFrameSetupActions.changeConnectionString('10.77.0.2', 1, false)");
    ASSERT_TRUE(e2e::waitFor([&] {
        e2e::run("intercomFrameSetupActions.checkTestResult()");
        return setup->isValidConfiguration();
    })) << "test result " << setup->testResult();
    e2e::run("intercomFrameSetupActions.applyFrameMappingChanges()");
    // Applied: the edit's mark goes, the open file shows the address.
    EXPECT_TRUE(e2e::waitFor([&] {
        const auto frames = setup->intercomFrameModels()->list();
        return frames.size() > 1 && !frames[1]->connectionString_changed();
    }));
    e2e::run("appActions.requestFrameMapping()");
    EXPECT_TRUE(e2e::waitFor([&] {
        const auto frames = setup->intercomFrameModels()->list();
        return frames.size() > 1 && frames[1]->connectionString() == QLatin1String("10.77.0.2");
    }));

    // A frame's size: the size change names the one frame that changed.
    e2e::run("appActions.requestIntercomConfiguration()");
    ASSERT_TRUE(e2e::waitFor([&] { return appState->intercomFrameModels()->count() == frameCount; }));
    const int size = appState->intercomFrameModels()->list()[1]->frameSize() + 8;
    e2e::run("intercomConfigurationActions.changeIntercomType(10)");
    e2e::run("intercomConfigurationActions.loadLiveFrames(10)");
    e2e::run(QStringLiteral("intercomConfigurationActions.changePortIndex(%1, 1)").arg(size));
    e2e::run("appActions.requestIntercomSizeChange()");
    ASSERT_TRUE(testAndApplyConfiguration()) << "test result " << cfg->testResult();
    e2e::run("appActions.requestIntercomConfiguration()");
    EXPECT_TRUE(e2e::waitFor([&] { return frameSize(1) == size; })) << frameSize(1) << " not " << size;

    // Saved under a new name and opened again: the count, the size and every frame.
    ASSERT_TRUE(saveFile(second));
    ASSERT_TRUE(openOffline(second));
    EXPECT_EQ(alias<FileModeModel>("fileModeModel")->importedFileString(), "halvo-edited.korb");
    e2e::run("appActions.requestIntercomConfiguration()");
    EXPECT_TRUE(e2e::waitFor([&] { return cfg->partyLineCount() == count; })) << cfg->partyLineCount() << " not " << count;
    EXPECT_TRUE(e2e::waitFor([&] { return appState->intercomFrameModels()->count() == frameCount && frameSize(1) == size; }))
        << appState->intercomFrameModels()->count() << " frames, frame 1 of " << frameSize(1);

    // An unreadable merge source is reported at once; no progress waits.
    auto* vs = alias<VisualStateModel>("vsModel");
    e2e::run(QStringLiteral("fileIOActions.mergeFile('%1', false)").arg(QDir(e2e::home()).filePath(QStringLiteral("gone.korb"))));
    e2e::run("appActions.showMergeFileProgressDialog(true)");
    EXPECT_FALSE(vs->isMergeFileProgressDialogVisible());
    EXPECT_TRUE(vs->isFileIncompatibilityErrorDialogVisible());
    // The header loads the dialog while its flag is set.
    EXPECT_TRUE(e2e::waitFor([] { return popupShown("fileIncompatibilityErrorDialog"); }));
    e2e::screenshot(QStringLiteral("FileIncompatibilityErrorDialog"));
}

// File B, the simulated intercom as saved, merged into file A, the same with
// port 1 renamed: the merge brings B's name back as a pending edit, and
// applying it makes it the file's.
TEST(ConfigurationE2E, OneFileMergedIntoAnother)
{
    ASSERT_TRUE(connectTo("mockdata-halvo")) << e2e::clientLog().toStdString();
    const QString fileA = QDir(e2e::home()).filePath(QStringLiteral("merge-a.korb"));
    const QString fileB = QDir(e2e::home()).filePath(QStringLiteral("merge-b.korb"));
    auto* app = alias<ApplicationModel>("appModel");
    ASSERT_TRUE(saveLive(fileB));
    ASSERT_TRUE(saveLive(fileA));
    ASSERT_TRUE(openOffline(fileA));
    ASSERT_TRUE(e2e::waitFor([] { return portOne() != nullptr && !portOne()->alpha_4().isEmpty(); }));
    const QString original = portOne()->alpha_4();

    // File A: port 1 renamed and applied. An apply in file mode saves into
    // the file open (B, open instead, would have been changed too).
    QFile::remove(fileA);
    e2e::application().apiClient()->RequestAlphaChange(QStringLiteral("E2EA"), 4, false, 0, 0, 0);
    ASSERT_TRUE(e2e::waitFor([] { return portOne()->alpha_4() == QLatin1String("E2EA"); }));
    e2e::application().apiClient()->ApplyAllChanges();
    ASSERT_TRUE(e2e::waitFor([&] { return app->pendingChangesCount() == 0 && !portOne()->alpha_4_changed(); }));
    ASSERT_TRUE(e2e::waitFor([&] { return QFile(fileA).size() > 0; })) << "the apply saved nothing into the open file";
    ASSERT_TRUE(openOffline(fileA));
    ASSERT_TRUE(e2e::waitFor([] { return portOne() != nullptr && portOne()->alpha_4() == QLatin1String("E2EA"); }))
        << (portOne() ? portOne()->alpha_4().toStdString() : "no port 1");

    // Merge B; a count mismatch would be confirmed as the warning dialog does.
    auto* vs = alias<VisualStateModel>("vsModel");
    e2e::run("appActions.showMergeFileProgressDialog(true)");
    e2e::run(QStringLiteral("fileIOActions.mergeFile('%1', false)").arg(fileB));
    ASSERT_TRUE(e2e::waitFor([&] {
        if (vs->isFileMergeResourceCapacityWarningDialogVisible()) {
            vs->setIsFileMergeResourceCapacityWarningDialogVisible(false);
            e2e::run(QStringLiteral("fileIOActions.mergeFile('%1', true)").arg(fileB));
        }
        return portOne()->alpha_4() == original || vs->isFileIncompatibilityErrorDialogVisible();
    })) << e2e::clientLog().right(3000).toStdString() << "\nbridge:\n" << e2e::bridgeLog().right(2000).toStdString();
    ASSERT_FALSE(vs->isFileIncompatibilityErrorDialogVisible()) << e2e::clientLog().right(3000).toStdString();
    // The merged name and its pending count arrive in separate answers.
    EXPECT_TRUE(e2e::waitFor([&] { return portOne()->alpha_4_changed() && app->pendingChangesCount() > 0; }))
        << portOne()->alpha_4_changed() << " " << app->pendingChangesCount();
    EXPECT_TRUE(e2e::waitFor([&] { return !vs->isMergeFileProgressDialogVisible(); }));
    e2e::screenshot(QStringLiteral("e2e-FileMerged"));

    // Applied: B's name is the file's own.
    e2e::application().apiClient()->ApplyAllChanges();
    EXPECT_TRUE(e2e::waitFor([&] { return app->pendingChangesCount() == 0 && !portOne()->alpha_4_changed(); }));
    EXPECT_EQ(portOne()->alpha_4(), original);
}

TEST(ConfigurationE2E, APortsNewAllocationComesBackWithWarnings)
{
    ASSERT_TRUE(connectTo("mockdata-hybridhalvo")) << e2e::clientLog().toStdString();
    auto* setup = alias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
    e2e::application().apiClient()->RequestIntercomConfiguration();
    e2e::application().apiClient()->RequestPortAllocationTable();
    auto ports = [] { return context().findAll<PortAllocationTablePort>([](PortAllocationTablePort* p) { return p->frameIndex() == 0; }); };
    ASSERT_TRUE(e2e::waitFor([&] { return ports().size() > 2; }, std::chrono::seconds(20)))
        << context().findAll<PortAllocationTablePort>([](PortAllocationTablePort*) { return true; }).size();
    // Two ports of the first frame on one channel of one type.
    auto list = ports();
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->portIndex() < b->portIndex(); });
    PortAllocationTablePort* a = list[0];
    PortAllocationTablePort* b = list[1];
    e2e::run(QStringLiteral("portAllocationActions.changeConnectionType(0, %1, 5)").arg(a->portIndex()));
    e2e::run(QStringLiteral("portAllocationActions.changeConnectionType(0, %1, 5)").arg(b->portIndex()));
    ASSERT_TRUE(e2e::waitFor([&] { return a->connectionIndex() == ConnectionType::VRX && b->connectionIndex() == ConnectionType::VRX; }));
    EXPECT_NE(a->allocationIndex(), b->allocationIndex());
    e2e::run(QStringLiteral("portAllocationActions.changeChannel(0, %1, %2, 5)").arg(b->portIndex()).arg(a->allocationIndex()));
    EXPECT_FALSE(setup->isValidPortAllocation());
    EXPECT_TRUE(e2e::waitFor([&] { return b->hasWarning() && !b->warningText().isEmpty(); }))
        << b->warningText().toStdString();
    EXPECT_EQ(b->warningText(), "Duplicate channel allocation.");
    EXPECT_TRUE(b->hasBlockingWarning());
    EXPECT_FALSE(setup->isValidPortAllocation());
    showFlag("isPortAllocationWindowVisible", true);
    settle();
    e2e::screenshot(QStringLiteral("PortAllocationWarnings"));
}
