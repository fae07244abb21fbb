/*
 * Turns the arrangement of areas, floating windows and closed docks into a JSON document and
 * rebuilds it from one. Saving walks DockRegistry, which knows the live docks, and writes one root
 * object. Restoring has two phases: parseLayout checks size, syntax and structure while nothing is
 * changed, then restore empties the areas and refills them between beginRestore and endRestore.
 * The second phase does few checks of its own because it relies on the first. The file methods are
 * a thin layer over the byte array ones, and a refusal ends in a log line and false.
 */
#include "docking/Docking.h"
#include "docking/RegularFile.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickWindow>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace zorvan_desktopclient {
namespace docking {

namespace {

// Written by serialize and compared by checkLayout: with another text here, layouts saved before
// are refused.
const QString FormatName = QStringLiteral("orvel-dock-layout");
// Deepest level checkNode accepts, with an area's top node as level 0. It bounds that recursion,
// so a document nested thousands deep is refused instead of using up the stack.
constexpr int MaximumDepth = 256;

} // namespace

// The keys must stay the same as those placeFromJson reads; a key missing there falls back to a
// default without a message.
QJsonObject placeToJson(const DockPlace& place)
{
    QJsonObject object;
    object.insert(QStringLiteral("floating"), place.floating);
    // An unset geometry is left out, and the missing key then leaves DockPlace's own default in
    // place on reading.
    if (place.floatingGeometry.isValid()) {
        const QRect& g = place.floatingGeometry;
        object.insert(QStringLiteral("geometry"), QJsonArray{g.x(), g.y(), g.width(), g.height()});
    }
    object.insert(QStringLiteral("area"), place.area);
    object.insert(QStringLiteral("tabMate"), place.tabMate);
    object.insert(QStringLiteral("neighbour"), place.neighbour);
    object.insert(QStringLiteral("side"), place.side);
    object.insert(QStringLiteral("share"), place.share);
    object.insert(QStringLiteral("extent"), place.extent);
    return object;
}

namespace {

// Reads [x, y, width, height]: [10, 20, 300, 200] gives a 300 by 200 rectangle at 10, 20. The
// output is untouched until the four numbers pass; a rectangle without width or height is stored,
// yet still returns false.
bool readGeometry(const QJsonValue& value, QRect& geometry)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != 4)
        return false;
    for (const QJsonValue& number : array) {
        // Tested on the double, before toInt narrows it. The absolute value lets negative
        // positions through, as on a screen to the left of the primary one.
        if (!number.isDouble() || std::abs(number.toDouble()) > 100000)
            return false;
    }
    geometry = QRect(array.at(0).toInt(), array.at(1).toInt(), array.at(2).toInt(), array.at(3).toInt());
    return geometry.width() > 0 && geometry.height() > 0;
}

} // namespace

// More lenient than the layout check: checkLayout asks just that a place be an object, and a bad
// value in it becomes a default here, so one damaged hint does not cost the whole layout.
DockPlace placeFromJson(const QJsonObject& object)
{
    DockPlace place;
    place.floating = object.value(QStringLiteral("floating")).toBool();
    // The result needs no branch: a failed read leaves the default or a rectangle whose isValid()
    // is false.
    readGeometry(object.value(QStringLiteral("geometry")), place.floatingGeometry);
    place.area = object.value(QStringLiteral("area")).toString();
    place.tabMate = object.value(QStringLiteral("tabMate")).toString();
    place.neighbour = object.value(QStringLiteral("neighbour")).toString();
    // A missing side reads as Right, and so does a number out of range. The test relies on Left
    // being the lowest and Bottom the highest of the DockLocation values.
    const int side = object.value(QStringLiteral("side")).toInt(DockLocation::Right);
    place.side = side >= DockLocation::Left && side <= DockLocation::Bottom ? side : DockLocation::Right;
    // A fraction strictly between 0 and 1: 0.25 is kept, while 0, 1 and 1.5 become 0.0.
    const double share = object.value(QStringLiteral("share")).toDouble();
    place.share = share > 0 && share < 1 ? share : 0.0;
    // Pixels of a screen; anything else is left to the layout.
    const double extent = object.value(QStringLiteral("extent")).toDouble();
    place.extent = extent > 0 && extent <= 100000 ? extent : 0.0;
    return place;
}

namespace {

// Checks a group's dock list and collects its names; every open dock appears once.
bool checkDocks(const QJsonObject& object, QSet<QString>& names, QString& error)
{
    const QJsonValue docks = object.value(QStringLiteral("docks"));
    if (!docks.isArray() || docks.toArray().isEmpty()) {
        error = QStringLiteral("a group without docks");
        return false;
    }
    for (const QJsonValue& name : docks.toArray()) {
        if (!name.isString() || name.toString().isEmpty()) {
            error = QStringLiteral("a dock without a name");
            return false;
        }
        // The set is shared by the whole document, so a dock in an area and again in a floating
        // window is caught here too.
        if (names.contains(name.toString())) {
            error = QStringLiteral("dock %1 placed twice").arg(name.toString());
            return false;
        }
        names.insert(name.toString());
    }
    const QJsonValue current = object.value(QStringLiteral("current"));
    // With three docks the index may be 0, 1 or 2. The list is known not to be empty by now, so a
    // valid index exists.
    if (!current.isDouble() || current.toInt() < 0 || current.toInt() >= docks.toArray().size()) {
        error = QStringLiteral("a group's current tab is out of range");
        return false;
    }
    return true;
}

// Walks a layout tree and stops at the first fault, which it describes in error. The names
// gathered so far stay in the set, so it is complete only after a true result.
bool checkNode(const QJsonValue& value, QSet<QString>& names, int depth, QString& error)
{
    if (depth > MaximumDepth) {
        error = QStringLiteral("layout nested too deeply");
        return false;
    }
    if (!value.isObject()) {
        error = QStringLiteral("a layout node is not an object");
        return false;
    }
    const QJsonObject object = value.toObject();
    // A docks key makes the node a leaf, whatever else it holds; without one it has to be a valid
    // split.
    if (object.contains(QStringLiteral("docks")))
        return checkDocks(object, names, error);
    const QString orientation = object.value(QStringLiteral("orientation")).toString();
    if (orientation != QLatin1String("horizontal") && orientation != QLatin1String("vertical")) {
        error = QStringLiteral("a split without orientation");
        return false;
    }
    const QJsonArray children = object.value(QStringLiteral("children")).toArray();
    const QJsonArray weights = object.value(QStringLiteral("weights")).toArray();
    // toArray gives an empty array for a missing or wrongly typed value, so this covers those
    // cases as well. Two children with weights [1, 2] pass; with [1] they are refused.
    if (children.isEmpty() || children.size() != weights.size()) {
        error = QStringLiteral("a split's children and weights do not match");
        return false;
    }
    for (int i = 0; i < children.size(); ++i) {
        const QJsonValue weight = weights.at(i);
        if (!weight.isDouble() || !std::isfinite(weight.toDouble()) || weight.toDouble() <= 0) {
            error = QStringLiteral("a split weight is not a positive number");
            return false;
        }
        if (!checkNode(children.at(i), names, depth + 1, error))
            return false;
    }
    return true;
}

// The whole document, before anything is changed.
bool checkLayout(const QJsonObject& root, QSet<QString>& openNames, QString& error)
{
    if (root.value(QStringLiteral("format")).toString() != FormatName) {
        error = QStringLiteral("not a dock layout");
        return false;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (version.isUndefined() || version.isNull()) {
        error = QStringLiteral("no layout version");
        return false;
    }
    if (version.isString()) {
        // Printed bare, "1" would read as the version this program reads.
        error = QStringLiteral("layout version \"%1\" is text, not a number").arg(version.toString().left(40));
        return false;
    }
    if (!version.isDouble()) {
        error = QStringLiteral("layout version is not a number");
        return false;
    }
    // Compared as a double, so 1.5 is refused and reported as 1.5 rather than cut to a whole
    // number.
    if (version.toDouble() != LayoutSaver::FormatVersion) {
        error = QStringLiteral("layout version %1, this program reads version %2")
                    .arg(version.toDouble())
                    .arg(LayoutSaver::FormatVersion);
        return false;
    }
    const QJsonValue areas = root.value(QStringLiteral("areas"));
    const QJsonValue floating = root.value(QStringLiteral("floating"));
    const QJsonValue closed = root.value(QStringLiteral("closed"));
    // The three sections must be present even when they are empty, as serialize writes them.
    if (!areas.isObject() || !floating.isArray() || !closed.isArray()) {
        error = QStringLiteral("areas, floating windows or closed docks missing");
        return false;
    }
    for (const QJsonValue& area : areas.toObject()) {
        if (!area.isObject()) {
            error = QStringLiteral("an area is not an object");
            return false;
        }
        const QJsonValue layout = area.toObject().value(QStringLiteral("layout"));
        // A null layout is accepted as an area without a tree. A missing key is undefined, not
        // null, so it goes on to checkNode and is refused as not an object.
        if (!layout.isNull() && !checkNode(layout, openNames, 0, error))
            return false;
    }
    for (const QJsonValue& window : floating.toArray()) {
        if (!window.isObject()) {
            error = QStringLiteral("a floating window is not an object");
            return false;
        }
        const QJsonValue geometryValue = window.toObject().value(QStringLiteral("geometry"));
        QRect geometry;
        if (geometryValue.isUndefined()) {
            error = QStringLiteral("a floating window without geometry");
            return false;
        }
        if (!readGeometry(geometryValue, geometry)) {
            error = QStringLiteral("a floating window whose geometry is not valid (four numbers up to 100000, "
                                   "with a positive width and height)");
            return false;
        }
        if (!checkDocks(window.toObject(), openNames, error))
            return false;
    }
    if (floating.toArray().size() > LayoutSaver::MaximumFloatingWindows) {
        error = QStringLiteral("%1 floating windows, at most %2").arg(floating.toArray().size()).arg(LayoutSaver::MaximumFloatingWindows);
        return false;
    }
    // Open docks from areas and floating windows are each counted once by now. 60 open and 4
    // closed make 64 and pass; one more is refused.
    const qsizetype docks = openNames.size() + closed.toArray().size();
    if (docks > LayoutSaver::MaximumDocks) {
        error = QStringLiteral("%1 docks, at most %2").arg(docks).arg(LayoutSaver::MaximumDocks);
        return false;
    }
    // Has to follow the areas and floating windows: the test against openNames needs the open
    // docks gathered first.
    for (const QJsonValue& dock : closed.toArray()) {
        const QJsonObject object = dock.toObject();
        if (!dock.isObject() || object.value(QStringLiteral("name")).toString().isEmpty() ||
            !object.value(QStringLiteral("place")).isObject()) {
            error = QStringLiteral("a closed dock without name or place");
            return false;
        }
        if (openNames.contains(object.value(QStringLiteral("name")).toString())) {
            error = QStringLiteral("a dock both open and closed");
            return false;
        }
    }
    return true;
}

} // namespace

// The restoring state belongs to the registry, so separate savers report the same value and each
// passes the change on through its own signal.
LayoutSaver::LayoutSaver(QObject* parent) : QObject(parent)
{
    connect(DockRegistry::instance(), &DockRegistry::isRestoringChanged, this, &LayoutSaver::restoreInProgressChanged);
}

QByteArray LayoutSaver::serialize() const
{
    DockRegistry* registry = DockRegistry::instance();
    QJsonObject root;
    root.insert(QStringLiteral("format"), FormatName);
    root.insert(QStringLiteral("version"), FormatVersion);
    QJsonObject areas;
    for (const DockingArea* area : registry->areas())
        areas.insert(area->uniqueName(), area->saveLayout());
    root.insert(QStringLiteral("areas"), areas);
    QJsonArray floating;
    for (const FloatingWindow* window : registry->floatingWindows()) {
        const DockGroup* group = window->group();
        // checkDocks refuses an empty dock list, so writing such a window would make the whole
        // saved layout impossible to restore.
        if (group == nullptr || group->count() == 0)
            continue;
        QJsonObject object;
        // For a maximised window this is the geometry from before, so a restored window can still
        // return to its normal size.
        const QRect g = window->geometry();
        object.insert(QStringLiteral("geometry"), QJsonArray{g.x(), g.y(), g.width(), g.height()});
        object.insert(QStringLiteral("maximized"), window->isMaximized());
        QJsonArray names;
        for (const DockWidget* dock : group->docks())
            names.append(dock->uniqueName());
        object.insert(QStringLiteral("docks"), names);
        object.insert(QStringLiteral("current"), group->currentIndex());
        floating.append(object);
    }
    root.insert(QStringLiteral("floating"), floating);
    QJsonArray closed;
    for (const DockWidget* dock : registry->dockWidgets()) {
        // An open dock listed here as well would make checkLayout refuse the document.
        if (dock->isOpen())
            continue;
        closed.append(QJsonObject{{QStringLiteral("name"), dock->uniqueName()},
                                  {QStringLiteral("place"), placeToJson(dock->lastPlace())}});
    }
    root.insert(QStringLiteral("closed"), closed);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {

// The one check behind both isRestorable and restore, so the two accept the same documents. Use
// root and openNames only after true: a refusal may leave them partly filled.
bool parseLayout(const QByteArray& data, QJsonObject& root, QSet<QString>& openNames, QString& error)
{
    // Layout files are small; a huge one is not ours.
    if (data.size() > LayoutSaver::MaximumFileSize) {
        error = QStringLiteral("too large");
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = QStringLiteral("not JSON: ") + parseError.errorString();
        return false;
    }
    root = document.object();
    return checkLayout(root, openNames, error);
}

} // namespace

bool LayoutSaver::isRestorable(const QByteArray& data) const
{
    QJsonObject root;
    QSet<QString> openNames;
    QString error;
    if (!parseLayout(data, root, openNames, error)) {
        qWarning().noquote() << "Dock layout refused:" << error;
        return false;
    }
    return true;
}

// Replaces the current arrangement. Once the check has passed the result is true: docks, areas or
// windows that cannot be had are left out, not treated as failure.
bool LayoutSaver::restore(const QByteArray& data)
{
    QJsonObject root;
    QSet<QString> openNames;
    QString error;
    if (!parseLayout(data, root, openNames, error)) {
        qWarning().noquote() << "Dock layout refused:" << error;
        return false;
    }

    DockRegistry* registry = DockRegistry::instance();
    // A return added between here and endRestore would leave the registry restoring.
    registry->beginRestore();
    // Docks the layout shows that do not exist yet are made by the factory.
    for (const QString& name : openNames) {
        if (registry->dockByName(name) == nullptr && registry->createByFactory(name) == nullptr)
            qWarning() << "Dock layout: no dock widget named" << name << "; left out";
    }
    // Closed before the new layout is built, so a dock the document does not place ends up closed
    // rather than where it was.
    for (DockWidget* dock : registry->dockWidgets())
        dock->close();
    // Each area is emptied, also those the document does not name; these stay empty.
    for (DockingArea* area : registry->areas())
        area->clear();

    // Kept in a variable because begin() and end() must come from the same object; two toObject()
    // calls would give iterators of two temporaries.
    const QJsonObject areas = root.value(QStringLiteral("areas")).toObject();
    for (auto it = areas.begin(); it != areas.end(); ++it) {
        DockingArea* area = registry->areaByName(it.key());
        if (area == nullptr)
            qWarning() << "Dock layout: no docking area named" << it.key() << "; its docks stay closed";
        else
            area->restoreLayout(it.value().toObject());
    }
    for (const QJsonValue& value : root.value(QStringLiteral("floating")).toArray()) {
        const QJsonObject object = value.toObject();
        QList<DockWidget*> docks;
        // Names without a dock are dropped, having been logged above, so the list can be shorter
        // than the saved one.
        for (const QJsonValue& name : object.value(QStringLiteral("docks")).toArray()) {
            if (DockWidget* dock = registry->dockByName(name.toString()))
                docks.append(dock);
        }
        if (docks.isEmpty())
            continue;
        QRect geometry;
        readGeometry(object.value(QStringLiteral("geometry")), geometry);
        FloatingWindow* window = registry->createFloatingWindow(docks.first(), geometry);
        if (window == nullptr)
            continue;
        for (DockWidget* dock : docks)
            window->group()->insertDock(dock);
        // The saved index was checked against the saved names, not the docks found. With three
        // saved, current 2 and one missing, min(2, 1) selects the last one left.
        window->group()->setCurrentIndex(std::min(object.value(QStringLiteral("current")).toInt(), int(docks.size()) - 1));
        // Shown first and maximised after: setMaximized notes the geometry of that moment as the
        // one to return to.
        window->window()->show();
        if (object.value(QStringLiteral("maximized")).toBool())
            window->setMaximized(true);
    }
    for (const QJsonValue& value : root.value(QStringLiteral("closed")).toArray()) {
        const QJsonObject object = value.toObject();
        // The factory is asked for open docks alone, so a closed dock that does not exist is
        // passed over without a message. The place is set after the close() calls above, so it is
        // the document's that is written last.
        if (DockWidget* dock = registry->dockByName(object.value(QStringLiteral("name")).toString()))
            dock->setLastPlace(placeFromJson(object.value(QStringLiteral("place")).toObject()));
    }
    registry->endRestore();
    return true;
}

bool LayoutSaver::restoreInProgress()
{
    return DockRegistry::instance()->isRestoring();
}

bool LayoutSaver::saveToFile(const QString& path) const
{
    // Written whole or not at all: a failed save leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Dock layout: cannot write" << path << ":" << file.errorString();
        return false;
    }
    // The count written is not looked at: QSaveFile remembers a write error, and commit then
    // fails.
    file.write(serialize());
    if (!file.commit()) {
        qWarning() << "Dock layout: cannot write" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

bool LayoutSaver::readFile(const QString& path, QByteArray& data)
{
    // Emptied first, so a failed open does not leave the bytes of an earlier read with the caller.
    data.clear();
    // The prefix of Qt's resource system: these are compiled in and not files on disk, so they
    // bypass RegularFile.
    if (path.startsWith(QLatin1String(":/"))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) {
            qWarning() << "Dock layout: cannot read" << path << ":" << resource.errorString();
            return false;
        }
        // One byte over the limit is enough for parseLayout to see that the resource is too large,
        // without reading the rest of it.
        data = resource.read(MaximumFileSize + 1);
        return true;
    }
    QString why;
    if (!RegularFile::readAll(path, MaximumFileSize, data, why)) {
        qWarning().noquote() << "Dock layout: cannot read" << path << ":" << why;
        return false;
    }
    return true;
}

bool LayoutSaver::restoreFromFile(const QString& path)
{
    QByteArray data;
    // restore is not reached when reading fails. The reason is logged by whichever step refused;
    // the line below adds the path, which restore does not know.
    const bool restored = readFile(path, data) && restore(data);
    if (!restored)
        qWarning() << "Dock layout file refused:" << path;
    return restored;
}

} // namespace docking
} // namespace zorvan_desktopclient
