// The workspace service over the docking layer: names confined to the
// workspaces folder, save, load and delete by name, the folder listing, and
// the program's chrome documents.

#include "DockingFixture.h"

#include "services/KDDockWidgetService.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using zorvan_desktopclient::KDDockWidgetService;
using namespace zorvan_desktopclient::docking;

// Stand-ins for the entity and action objects the chrome documents read.
class VisualState : public QObject {
    Q_OBJECT
    Q_PROPERTY(int activeFocusWidgetId MEMBER activeFocusWidgetId NOTIFY changed)
public:
    // The tests write this member directly, which bypasses the property system, so they must emit
    // `changed` themselves before bindings read the new value.
    int activeFocusWidgetId = -1;
signals:
    void changed();
};

// Keeps the argument of each call in order, so a test can look afterwards for a `true` among them.
class WorkspaceActionsStandIn : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setWorkspaceChanged(bool changed) { calls.append(changed); }
    QList<bool> calls;
};

namespace {

// Read from the environment at each call and not cached, so paths follow HOME as it stands at that
// moment.
QString home()
{
    return QString::fromUtf8(qgetenv("HOME"));
}

// Every file under HOME, with its size, to show that nothing else was touched.
QStringList filesUnderHome()
{
    QStringList files;
    // `Hidden` is needed for the walk to enter the `.orvel` folder and to list dot files such as
    // `.hidden.json`; `System` adds entries that are not regular files.
    QDirIterator it(home(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.append(it.filePath() + ":" + QString::number(it.fileInfo().size()));
    }
    // The iterator promises no order, and callers compare two of these lists element by element.
    files.sort();
    return files;
}

// Makes missing parent folders first, and the data is on disk at return because the QFile closes
// as it goes out of scope. The function returns void because ASSERT_TRUE needs that; a failed open
// leaves this helper only, and the calling test runs on.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// Gives each test a new service over an emptied `.orvel` folder. Tests that need docks call
// `arrange()` first, since the scene is loaded there and not in `SetUp`.
class WorkspaceService : public DockingFixture {
protected:
    void SetUp() override
    {
        DockingFixture::SetUp();
        // Type registration lasts for the whole process, so a static runs it once for all tests of
        // this fixture. The result is kept, and each test stops here if it failed (a negative id).
        static const bool registered =
            qmlRegisterSingletonType(QUrl("qrc:/qml/Colors.qml"), "App.Colors", 1, 0, "Colors") >= 0;
        ASSERT_TRUE(registered);
        // Must come before the service is made: layouts left by an earlier test go away, and the
        // folder the tests then find is one made since.
        QDir(home() + "/.orvel").removeRecursively();
        service_ = std::make_unique<KDDockWidgetService>();
        folder_ = service_->GetLayoutFilePath();
        // Set before any test calls `load()`, so documents find both names when their bindings are
        // first evaluated. The context does not own the objects; they stay members of the fixture.
        engine_->rootContext()->setContextProperty("vsModel", &visualState_);
        engine_->rootContext()->setContextProperty("workspaceActions", &actions_);
    }
    void TearDown() override
    {
        DockingFixture::TearDown();
        service_.reset();
        // The registry is still there after the fixture and the service are gone, and would carry
        // the service's view factory (the one naming `CustomGroup.qml`) into the next test. A
        // plain one replaces it.
        registry()->setViewFactory(std::make_unique<ViewFactory>());
    }
    // A left, B and C tabbed on its right.
    void arrange()
    {
        load();
        area()->addDockWidget(dock("A"), DockLocation::Left);
        area()->addDockWidget(dock("B"), DockLocation::Right, nullptr, QSize(320, 0));
        dock("B")->addDockWidgetAsTab(dock("C"));
        settle();
    }
    // Calls the `createDock` function of the window's QML document. Argument and result travel as
    // QVariant, the form in which an untyped QML function is exposed to C++. The result is null if
    // the call fails or returns something other than a DockWidget, so callers that could meet this
    // check it.
    DockWidget* makeDock(const QString& name)
    {
        QVariant made;
        QMetaObject::invokeMethod(window_, "createDock", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, name));
        return qobject_cast<DockWidget*>(made.value<QObject*>());
    }
    // Asks the registry and not the area, so editors outside the main window count too. Sorting
    // makes the result independent of the registry's order; as text it also sorts by number while
    // the numbers have three digits.
    QStringList keypanelEditors() const
    {
        QStringList names = registry()->dockNames().filter(QRegularExpression("^Keypanel Editor"));
        names.sort();
        return names;
    }

    std::unique_ptr<KDDockWidgetService> service_;
    // Ends with a slash, so the tests append file names to it directly.
    QString folder_;
    VisualState visualState_;
    WorkspaceActionsStandIn actions_;
};

} // namespace

// The test sets none of this itself: it is the state that holds once the fixture has made the
// service.
TEST_F(WorkspaceService, TheFolderIsMadeUnderHome)
{
    EXPECT_EQ(folder_, home() + "/.orvel/workspaces/");
    EXPECT_TRUE(QFileInfo(folder_).isDir());
    EXPECT_TRUE(registry()->titleBarFocusable());
    EXPECT_TRUE(registry()->floatingWindowsArePlain());
    EXPECT_EQ(registry()->viewFactory().groupDocument(), QUrl("qrc:/qml/CustomGroup.qml"));
}

TEST_F(WorkspaceService, NamesThatCouldLeaveTheFolderAreRefused)
{
    // The decoys stand where an unchecked name would lead: from `workspaces/`, "../decoy" reaches
    // `.orvel/decoy.json` and "../../decoy" reaches `decoy.json` in HOME. The third is inside the
    // folder but has a leading dot.
    writeFile(home() + "/decoy.json", "keep");
    writeFile(home() + "/.orvel/decoy.json", "keep");
    writeFile(folder_ + ".hidden.json", "keep");
    const QStringList before = filesUnderHome();
    expectWarning("refused");
    // Two of these names are refused although they might look acceptable: "x..y" holds two dots
    // without being a path, and the factory preset name, which `LoadLayout` takes, can be neither
    // saved nor deleted.
    for (const QString& name : {QString(""), QString("../decoy"), QString("../../decoy"), QString("a/b"),
                                QString("a\\b"), QString(".hidden"), QString(".."), QString("x..y"),
                                QString("/tmp/decoy"), QString("factory presets/factoryPreset1")}) {
        // Emptied for each name, so that a "refused" found below was logged for this name and not
        // for the one before.
        MessageLog::clear();
        QString reason;
        EXPECT_FALSE(KDDockWidgetService::IsValidWorkspaceName(name, &reason)) << name.toStdString();
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(service_->SaveLayout(name)) << name.toStdString();
        EXPECT_FALSE(service_->DeleteLayout(name)) << name.toStdString();
        EXPECT_TRUE(MessageLog::contains("refused")) << name.toStdString();
    }
    // Same paths and same sizes: no decoy was deleted or overwritten with other text, and no new
    // file appeared anywhere under HOME.
    EXPECT_EQ(filesUnderHome(), before);
    // Spaces, underscores, accented letters and a single dot inside the name are all accepted.
    for (const QString& name : {QString("Studio A"), QString("a.b"), QString("Night shift_2"), QString("Régie")})
        EXPECT_TRUE(KDDockWidgetService::IsValidWorkspaceName(name)) << name.toStdString();
}

TEST_F(WorkspaceService, SaveLoadAndDeleteByName)
{
    arrange();
    LayoutSaver saver;
    const QByteArray arranged = saver.serialize();
    ASSERT_TRUE(service_->SaveLayout("Studio A"));
    EXPECT_TRUE(QFileInfo::exists(folder_ + "Studio A.json"));

    // Changes the arrangement in two ways, one dock floating and one closed, so the load has to
    // undo both to give the same bytes as before.
    dock("A")->setFloating(true);
    dock("C")->close();
    EXPECT_TRUE(service_->LoadLayout("Studio A"));
    EXPECT_EQ(saver.serialize(), arranged);

    expectWarning("Unable to open");
    expectWarning("cannot read");
    EXPECT_FALSE(service_->LoadLayout("Nothing here"));
    EXPECT_TRUE(service_->DeleteLayout("Studio A"));
    EXPECT_FALSE(QFileInfo::exists(folder_ + "Studio A.json"));
    // The file is already gone, so a second delete reports failure and does not count as done.
    EXPECT_FALSE(service_->DeleteLayout("Studio A"));
    EXPECT_FALSE(service_->LoadLayout("Studio A"));
}

TEST_F(WorkspaceService, LoadingLeavesExactlyTheKeypanelEditorsTheLayoutNames)
{
    arrange();
    bool restoringWhileMade = false;
    // The restore asks this factory for docks the layout names but the registry lacks. It makes
    // keypanel editors only and answers null for other names. The flag is overwritten at each
    // call, so it ends with what the last call saw.
    registry()->setDockWidgetFactory([&](const QString& name) -> DockWidget* {
        restoringWhileMade = KDDockWidgetService::IsRestoringLayout();
        return name.startsWith("Keypanel Editor") ? makeDock(name) : nullptr;
    });
    dock("B")->addDockWidgetAsTab(makeDock("Keypanel Editor 100"));
    area()->addDockWidget(makeDock("Keypanel Editor 103"), DockLocation::Bottom, dock("A"));
    ASSERT_TRUE(service_->SaveLayout("kp"));
    const QByteArray saved = LayoutSaver().serialize();

    // Sets up each case against the saved layout, which names 100 and 103: 103 is missing and must
    // be made, 101 (tabbed) and 102 (opened on its own) are extra and must go, and 100 is in both.
    registry()->deleteDockWidget(dock("Keypanel Editor 103"));
    dock("A")->addDockWidgetAsTab(makeDock("Keypanel Editor 101"));
    makeDock("Keypanel Editor 102")->open();
    settle();
    EXPECT_EQ(keypanelEditors(), QStringList({"Keypanel Editor 100", "Keypanel Editor 101", "Keypanel Editor 102"}));
    // Kept only to compare addresses after the load; it must not be dereferenced then, as the
    // object may be gone.
    DockWidget* oldEditor = dock("Keypanel Editor 100");

    ASSERT_TRUE(service_->LoadLayout("kp"));
    settle();
    EXPECT_TRUE(restoringWhileMade);
    // The flag has to drop again once the load is over, or later code would believe a restore is
    // still running.
    EXPECT_FALSE(KDDockWidgetService::IsRestoringLayout());
    EXPECT_EQ(keypanelEditors(), QStringList({"Keypanel Editor 100", "Keypanel Editor 103"}));
    EXPECT_NE(dock("Keypanel Editor 100"), oldEditor);  // made anew by the factory
    EXPECT_EQ(LayoutSaver().serialize(), saved);
}

TEST_F(WorkspaceService, ADamagedOrForeignLayoutFileChangesNothing)
{
    arrange();
    dock("B")->addDockWidgetAsTab(makeDock("Keypanel Editor 100"));
    settle();
    const QByteArray arranged = LayoutSaver().serialize();
    QByteArray foreign = arranged;
    foreign.replace("\"version\": 1", "\"version\": 7");
    // Guards the replacement above: if the serialized text were spaced differently nothing would
    // be replaced, and "foreign" would be a valid layout that loads.
    ASSERT_NE(foreign, arranged);
    writeFile(folder_ + "foreign.json", foreign);
    // Cutting the last 20 bytes removes the closing brackets, so the text is no longer complete
    // JSON.
    writeFile(folder_ + "broken.json", arranged.left(arranged.size() - 20));
    writeFile(folder_ + "empty.json", "");

    expectWarning("Dock layout refused");
    expectWarning("current layout stays");
    for (const char* name : {"foreign", "broken", "empty"}) {
        MessageLog::clear();
        EXPECT_FALSE(service_->LoadLayout(name)) << name;
        EXPECT_TRUE(MessageLog::contains("Dock layout refused")) << name;
        EXPECT_EQ(LayoutSaver().serialize(), arranged) << name;
        // A successful load removes and remakes keypanel editors, so this shows that a file is
        // judged before any editor is touched.
        EXPECT_EQ(keypanelEditors(), QStringList({"Keypanel Editor 100"}));
    }
}

// What stands in a workspace's place is opened only when it is a regular file
// of a layout's size: a FIFO would block the open for good, a huge file
// would be read whole. The refusal is logged and changes nothing.
TEST_F(WorkspaceService, OnlyARegularFileOfALayoutsSizeIsOpened)
{
    arrange();
    const QByteArray arranged = LayoutSaver().serialize();
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder_ + "pipe.json").constData(), 0600), 0);
    QDir().mkpath(folder_ + "folder.json");
    // One byte over the limit, the smallest size that must be refused.
    writeFile(folder_ + "large.json", QByteArray(LayoutSaver::MaximumFileSize + 1, ' '));
    {
        // The inner scope closes the file before the service looks at it. 1 << 33 is 8 GiB; the
        // qint64 cast is needed because the shift would overflow an int.
        QFile huge(folder_ + "huge.json");
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(1) << 33));  // sparse: no disk space taken
    }
    expectWarning("Unable to open");
    expectWarning("cannot read");
    // `why` is a piece of the logged reason, so each case must be refused on its own ground and
    // not merely fail to load.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"pipe", "not a regular file"}, {"folder", "a folder"}, {"large", "too large"}, {"huge", "too large"}};
    for (const auto& c : cases) {
        MessageLog::clear();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(service_->LoadLayout(c.name)) << c.name;
        // Bounds the time of a refusal, which needs no more than a look at the file's type and
        // size, whatever the file holds.
        EXPECT_LT(timer.elapsed(), 1000) << c.name;
        EXPECT_TRUE(MessageLog::contains(c.why)) << c.name;
        EXPECT_EQ(LayoutSaver().serialize(), arranged) << c.name;
    }
    // A layout of exactly the largest size is read.
    QByteArray padded = arranged;
    // JSON allows trailing white space, so the padding brings the file to exactly the limit and
    // leaves the layout readable. This relies on the arranged layout being smaller than the limit.
    padded.append(QByteArray(LayoutSaver::MaximumFileSize - padded.size(), ' '));
    writeFile(folder_ + "padded.json", padded);
    EXPECT_TRUE(service_->LoadLayout("padded"));
}

TEST_F(WorkspaceService, ListingSkipsTheAutoSavedLayoutAndFolders)
{
    // Of these four only two are to be listed: the auto-saved layout is skipped by name and the
    // preset because it lies in a sub-folder. `notes.txt` is listed, as the extension is dropped
    // and not filtered on.
    writeFile(folder_ + "autoSavedLayout.json", "{}");
    writeFile(folder_ + "Studio A.json", "{}");
    writeFile(folder_ + "notes.txt", "");
    writeFile(folder_ + "factory presets/factoryPreset1.json", "{}");
    QList<KDDockWidgetService::WorkspaceSettingsChangedAction> announced;
    // Connected to a plain lambda, so it runs inside the emitting call and the count can be
    // checked at once without running events.
    QObject::connect(service_.get(), &KDDockWidgetService::workspaceSettingsChanged,
                     [&](const auto& action) { announced.append(action); });

    service_->ReadWorkspaceFileDirectory();
    ASSERT_EQ(announced.size(), 1);
    QStringList names;
    for (const auto& entry : announced.first().workspaceDirectoryFileList) {
        names.append(entry.name);
        // Entries carry no extension, so the file is found again from the name: "notes" is the
        // text file, the rest are `.json`.
        const QString file = folder_ + (entry.name == "notes" ? "notes.txt" : entry.name + ".json");
        const qint64 accessed = QFileInfo(file).fileTime(QFileDevice::FileAccessTime).toMSecsSinceEpoch();
        EXPECT_EQ(entry.fileTime, static_cast<quint64>(accessed)) << entry.name.toStdString();
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"Studio A", "notes"}));
    EXPECT_EQ(service_->GetWorkspaceDirectoryFileList().size(), 2);

    // The new list replaces the one read from disk. One more announcement after both calls shows
    // that setting and announcing together emit once.
    service_->SetWorkspaceDirectoryFileList({{"only", 5}});
    service_->WorkspaceSettingsChanged();
    ASSERT_EQ(announced.size(), 2);
    ASSERT_EQ(announced.last().workspaceDirectoryFileList.size(), 1);
    EXPECT_EQ(announced.last().workspaceDirectoryFileList.first().fileTime, 5u);
}

// The presets as the workspaces menu sketches them: intercom manager,
// party-line editor, keypanel editors (stacked when two) and properties.
TEST_F(WorkspaceService, FactoryPresetsAreBuiltIn)
{
    arrange();
    QStringList made;
    // Notes each name it is asked for, to tell docks made by a load from those that were there
    // already.
    registry()->setDockWidgetFactory([&](const QString& name) -> DockWidget* {
        made.append(name);
        return makeDock(name);
    });
    const QString im = "Intercom Manager", pl = "PL Editor", pr = "Properties";
    const QString kp = "Keypanel Editor 100", kp2 = "Keypanel Editor 101";
    const struct {
        int number;
        QStringList docks;
    } presets[] = {
        {1, {im, kp, pr}},
        {2, {kp, kp2, pr}},
        {3, {im, pl, kp, pr}},
        {4, {im, pl, kp, kp2, pr}},
    };
    for (const auto& preset : presets) {
        // Each preset is loaded twice in a row, once per separator, so the second load also
        // restores a preset over itself.
        for (const char* separator : {"/", "\\"}) {
            SCOPED_TRACE(preset.number);
            made.clear();
            const QString name = QString("factory presets%1factoryPreset%2").arg(separator).arg(preset.number);
            ASSERT_TRUE(service_->LoadLayout(name));
            settle();
            EXPECT_EQ(area()->dockNames(), preset.docks);
            // Holds for the second load too, when the editor already exists: keypanel editors are
            // made anew at each load and not reused.
            EXPECT_TRUE(made.contains(kp));
            EXPECT_EQ(keypanelEditors(), preset.docks.filter("Keypanel Editor"));
            // Side by side from left to right; two keypanel editors one above the other.
            QStringList columns = preset.docks;
            // The second editor shares a column with the first, so dropping it leaves one name per
            // column. Preset 4 becomes manager, PL editor, editor 100 and properties, giving three
            // neighbouring pairs to compare.
            columns.removeAll(kp2);
            for (int i = 1; i < columns.size(); ++i)
                EXPECT_LT(groupRect(columns[i - 1]).right(), groupRect(columns[i]).left()) << columns[i].toStdString();
            if (preset.docks.contains(kp2)) {
                EXPECT_EQ(groupRect(kp2).left(), groupRect(kp).left());
                EXPECT_LT(groupRect(kp).bottom(), groupRect(kp2).top());
            }
        }
    }
    // Read only: the presets' sub-folder is never made.
    EXPECT_FALSE(QFileInfo::exists(folder_ + "factory presets"));
}

// A preset file in the sub-folder wins over the built-in one.
TEST_F(WorkspaceService, FactoryPresetsAreReadFromTheirFolder)
{
    arrange();
    const QByteArray arranged = LayoutSaver().serialize();
    // The file holds the A, B, C arrangement, which the built-in preset 2 does not name, so
    // getting it back proves that the file was read.
    writeFile(folder_ + "factory presets/factoryPreset2.json", arranged);
    dock("C")->close();
    EXPECT_TRUE(service_->LoadLayout("factory presets/factoryPreset2"));
    EXPECT_EQ(LayoutSaver().serialize(), arranged);
    dock("C")->close();
    EXPECT_TRUE(service_->LoadLayout("factory presets\\factoryPreset2"));
    EXPECT_EQ(LayoutSaver().serialize(), arranged);

    expectWarning("refused");
    // This path would lead to the existing preset file once resolved, yet it is refused: the name
    // itself has to match. Number 5 is outside the four presets.
    EXPECT_FALSE(service_->LoadLayout("factory presets/../factory presets/factoryPreset2"));
    EXPECT_FALSE(service_->LoadLayout("factory presets/factoryPreset5"));
}

TEST_F(WorkspaceService, ProgramChromeDrawsThreeDocksAndMarksRearrangements)
{
    arrange();
    // Titles here are a text, a semicolon and a number. The text alone is shown, as the floating
    // window's title "PL Editor" confirms further down.
    dock("A")->setTitle("Intercom Manager;0");
    dock("B")->setTitle("Keypanel Editor 100;100");
    dock("C")->setTitle("PL Editor;2");
    // 2 is the number at the end of C's title.
    visualState_.activeFocusWidgetId = 2;
    emit visualState_.changed();
    settle();

    // QImage::save does not make folders, so a missing one would fail the save below.
    QDir().mkpath(screenshotFolder());
    const QImage image = window_->grabWindow();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(screenshotFolder() + "/docking_area.png"));

    // Title bars take the focus: a press on A's gives A's content the focus.
    const QPointF titleBar = dock("A")->group()->mapToScene(QPointF(60, 10));
    QTest::mouseClick(window_, Qt::LeftButton, {}, titleBar.toPoint());
    EXPECT_TRUE(dock("A")->isFocused());
    EXPECT_FALSE(dock("C")->isFocused());

    // The title bar's float button floats the dock and marks the workspace.
    auto* group = dock("C")->group();
    QQuickItem* floatButton = group->findChild<QQuickItem*>("floatButton");
    ASSERT_NE(floatButton, nullptr);
    // Invoked by name and not clicked, so the check does not depend on where the button lies.
    QMetaObject::invokeMethod(floatButton, "activated");
    settle();
    EXPECT_TRUE(dock("C")->isFloating());
    // Asks for at least one `true`, leaving open how many times the documents report a change.
    EXPECT_TRUE(actions_.calls.contains(true));
    EXPECT_EQ(registry()->floatingWindows().first()->window()->title(), "PL Editor");

    // The maximise button is hidden for the properties editor.
    dock("A")->setTitle("Properties;1");
    QQuickItem* maximize = dock("A")->group()->findChild<QQuickItem*>("maximizeButton");
    ASSERT_NE(maximize, nullptr);
    EXPECT_FALSE(maximize->isVisible());
    EXPECT_TRUE(dock("B")->group()->findChild<QQuickItem*>("maximizeButton")->isVisible());

    // The tab bar's "+" shows only in the main window.
    dock("C")->setFloating(false);
    settle();
    QQuickItem* add = dock("C")->group()->findChild<QQuickItem*>("addTabButton");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isVisible());
}

// A group's tabs narrow down to a least width; past it the strip scrolls,
// by a bar along its foot that is made only then: dragging the bar brings the
// last tab into view.
TEST_F(WorkspaceService, ATabStripPastItsTabsLeastWidthScrollsByItsBar)
{
    arrange();
    auto* group = dock("B")->group();
    // Searches breadth first through the visual tree and returns the first visible match, or null.
    // `findChild` would follow QObject parents instead, which need not include items that a view
    // or repeater creates.
    auto find = [](QQuickItem* from, const std::function<bool(QQuickItem*)>& is) -> QQuickItem* {
        QList<QQuickItem*> pending{from};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->isVisible() && is(item))
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    };
    // `inherits` walks up the class chain, so a styled or QML-derived scroll bar still matches its
    // C++ base name.
    auto ofType = [](const char* type) { return [type](QQuickItem* item) { return item->inherits(type); }; };
    EXPECT_EQ(find(group, ofType("QQuickScrollBar")), nullptr) << "two tabs fit the strip";

    for (const char* name : {"D", "E", "F", "G", "H"}) {
        // Reuses a dock the scene already has under that name, and makes one otherwise.
        DockWidget* more = dock(name) ? dock(name) : makeDock(name);
        ASSERT_NE(more, nullptr);
        dock("B")->addDockWidgetAsTab(more);
    }
    settle();
    QQuickItem* bar = find(group, ofType("QQuickScrollBar"));
    QQuickItem* strip = find(group, ofType("QQuickFlickable"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(strip, nullptr);
    // Both rectangles are taken to scene coordinates, so they can be compared with each other and
    // used as mouse positions in the window.
    const QRectF stripRect = strip->mapRectToScene(strip->boundingRect());
    const QRectF barRect = bar->mapRectToScene(bar->boundingRect());
    EXPECT_NEAR(barRect.bottom(), stripRect.bottom(), 1);
    EXPECT_NEAR(barRect.width(), stripRect.width(), 1);
    EXPECT_EQ(strip->property("contentX").toReal(), 0);

    // With `contentX` at 0 the handle is at the left end, so a press 2 pixels in lands on it and
    // not on the empty groove.
    const QPoint from(qRound(barRect.left() + 2), qRound(barRect.center().y()));
    const QPoint to(qRound(barRect.right()), from.y());
    QTest::mousePress(window_, Qt::LeftButton, {}, from);
    // Moves in steps of 20 pixels, as a hand would, so the press is taken for a drag; the move
    // after the loop then reaches the exact end, which the steps may miss.
    for (int x = from.x(); x < to.x(); x += 20)
        QTest::mouseMove(window_, QPoint(x, from.y()));
    QTest::mouseMove(window_, to);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, to);
    settle();
    // H was added last, so its tab is the one at the far end of the strip.
    QQuickItem* last = find(strip, [](QQuickItem* item) { return item->objectName() == QLatin1String("tab_H"); });
    ASSERT_NE(last, nullptr);
    EXPECT_GT(strip->property("contentX").toReal(), 0);
    EXPECT_LE(last->mapRectToScene(last->boundingRect()).right(), stripRect.right() + 1)
        << "the last tab is still past the strip's end";
}

#include "WorkspaceServiceTest.moc"
