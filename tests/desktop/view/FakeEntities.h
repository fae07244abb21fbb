/*
 * Supplies QML tests with ready data and the global names that the controls expect. FakeRows
 * builds a fixed graph in its constructor, items pointing to resources and resources to matrices,
 * and owns all of it; the pointers between them are plain ones. publishFakeSingletons compiles
 * small QtObjects from text and sets them on the engine's root context. The rows go onto that
 * context first, then the singletons, and then the QML that reads them can be loaded.
 */
#pragma once

// Entities with real properties under the names the view documents read, and
// a list of them that gives its rows through "modelData", for QML tests.

#include <QAbstractListModel>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUuid>

#include <memory>
#include <vector>

namespace viewtest {

// The four alpha properties read the same string, so a matrix shows the same name whatever alpha
// format a view asks for. The properties are CONSTANT: QML does not watch them, so values have to
// be set before a binding reads them.
class FakeMatrix : public QObject {
    Q_OBJECT
    Q_PROPERTY(int matrixIndex MEMBER matrixIndex CONSTANT)
    Q_PROPERTY(QString alpha_4 MEMBER alpha CONSTANT)
    Q_PROPERTY(QString alpha_6 MEMBER alpha CONSTANT)
    Q_PROPERTY(QString alpha_8 MEMBER alpha CONSTANT)
    Q_PROPERTY(QString alpha_8U MEMBER alpha CONSTANT)
public:
    int matrixIndex = 0;
    QString alpha;
};

// isSelected is the one property here that announces changes. The others are CONSTANT, so a value
// changed after a binding has read it does not reach the view.
class FakeResource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(int keyAssignmentIndex MEMBER keyAssignmentIndex CONSTANT)
    Q_PROPERTY(int role MEMBER role CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(QString alpha_4 MEMBER alpha_4 CONSTANT)
    Q_PROPERTY(QString alpha_6 MEMBER alpha_6 CONSTANT)
    Q_PROPERTY(QString alpha_8 MEMBER alpha_8 CONSTANT)
    Q_PROPERTY(QString alpha_8U MEMBER alpha_8U CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString descriptionEx MEMBER descriptionEx CONSTANT)
    Q_PROPERTY(QString textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QString backgroundColor MEMBER backgroundColor CONSTANT)
    Q_PROPERTY(viewtest::FakeMatrix* matrixResource MEMBER matrixResource CONSTANT)
public:
    // Every instance gets its own random id, so a test has to read the id from the object and
    // cannot write it down beforehand.
    QUuid id = QUuid::createUuid();
    int keyAssignmentIndex = 0;
    int role = 0;
    // A write through the property system, from QML or setProperty, emits isSelectedChanged. A
    // direct C++ assignment to this member emits nothing.
    bool isSelected = false;
    QString alpha_4, alpha_6, alpha_8, alpha_8U, description, descriptionEx;
    QString textColor, backgroundColor;  // "" for the default colours
    // Not owned. In FakeRows it points to a matrix held by the same list.
    FakeMatrix* matrixResource = nullptr;
signals:
    void isSelectedChanged();
};

// Both resource properties read the same pointer, so the input alpha of an item is that of its own
// resource.
class FakeItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(viewtest::FakeResource* keyAssignmentResource MEMBER keyAssignmentResource CONSTANT)
    Q_PROPERTY(viewtest::FakeResource* inputAlphaResource MEMBER keyAssignmentResource CONSTANT)
    Q_PROPERTY(int changeCount MEMBER changeCount CONSTANT)
public:
    FakeResource* keyAssignmentResource = nullptr;
    int changeCount = 0;
};

class FakeRows : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)
public:
    // Resources named after a few stems, of mixed types, on the local matrix
    // and one remote matrix.
    explicit FakeRows(int rows)
    {
        // Six stems and eight roles repeat at different rates, so the same stem comes back with
        // other roles further down.
        static const char* const stems[] = {"CAM", "DESK", "STUDIO", "OB", "MIC", "PGM"};
        static const int roles[] = {0, 1, 2, 3, 14, 4, 5, 6};
        // The matrices have to exist before the rows, which take plain pointers to them. The
        // objects sit behind unique_ptr, so their addresses stay the same when a vector grows or
        // moves.
        for (int m = 0; m < 2; ++m) {
            matrices_.push_back(std::make_unique<FakeMatrix>());
            matrices_.back()->matrixIndex = m;
            matrices_.back()->alpha = m == 0 ? QStringLiteral("LOCAL") : QStringLiteral("REMOTE");
        }
        // Everything about a row follows from i, so the data is the same in each run apart from
        // the ids. For i = 4 the name is "MIC 5", the role 14, the matrix the remote one, both
        // colours are set and changeCount is 1.
        for (int i = 0; i < rows; ++i) {
            auto resource = std::make_unique<FakeResource>();
            resource->keyAssignmentIndex = i + 1;
            resource->role = roles[i % 8];
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(stems[i % 6])).arg(i + 1);
            // Cutting by length can leave a trailing blank ("CAM 1" becomes "CAM ") and can make
            // names equal: "STUDIO 15" cut to 8 characters is "STUDIO 1".
            resource->alpha_4 = name.left(4);
            resource->alpha_6 = name.left(6);
            resource->alpha_8 = name.left(8);
            resource->alpha_8U = name.left(8);
            // Every third row, from the first on, has no description. The others contain markup,
            // so a view shows whether it renders the tags or prints them.
            resource->description = i % 3 == 0 ? QString() : QStringLiteral("<b>line</b> %1").arg(i);
            resource->matrixResource = matrices_[size_t(i % 5 == 4 ? 1 : 0)].get();
            // The same rows that lie on the remote matrix get their own colours. The rest keep
            // empty strings, which mean the defaults.
            if (i % 5 == 4) {
                resource->textColor = QStringLiteral("#ffee00");
                resource->backgroundColor = QStringLiteral("#2040a0");
            }
            // Only the second row starts selected, so lists with fewer than two rows have no
            // selection.
            resource->isSelected = i == 1;
            auto item = std::make_unique<FakeItem>();
            // The plain pointer is taken before the unique_ptr is moved into its vector. The move
            // leaves the resource where it is, so the pointer stays valid.
            item->keyAssignmentResource = resource.get();
            item->changeCount = i % 4 == 0 ? 1 : 0;
            resources_.push_back(std::move(resource));
            items_.push_back(std::move(item));
        }
    }
    // Can be CONSTANT as a property because rows are added only in the constructor.
    int count() const { return int(items_.size()); }
    // A flat list: a valid parent has no children, as the Qt model contract asks of lists.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::UserRole + 1)
            return {};
        // Wrapped as QObject* so that QML can read the item's properties through "modelData". The
        // row is used without a range check, so the index has to come from this model.
        return QVariant::fromValue<QObject*>(items_[size_t(index.row())].get());
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "modelData"}}; }

private:
    // Members are destroyed in reverse order: items first, then resources, then matrices. No
    // object therefore outlives something it points to.
    std::vector<std::unique_ptr<FakeMatrix>> matrices_;
    std::vector<std::unique_ptr<FakeResource>> resources_;
    std::vector<std::unique_ptr<FakeItem>> items_;
};

// The search options the search field shows and the calls it makes.
class FakeSearchOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isMatchCaseActive MEMBER isMatchCaseActive NOTIFY changed)
    Q_PROPERTY(bool isWholeWordActive MEMBER isWholeWordActive NOTIFY changed)
    Q_PROPERTY(bool isExcludeMatchesActive MEMBER isExcludeMatchesActive NOTIFY changed)
public:
    bool isMatchCaseActive = false;
    bool isWholeWordActive = false;
    // Unlike the other two options this one starts switched on, so a test of it begins by turning
    // it off.
    bool isExcludeMatchesActive = true;
    // A log of the calls in order, with arguments in the text: activateMatchCase(2, true) adds
    // "matchCase 2 1".
    QStringList calls;
    // The call is logged and the flag set before changed() goes out, so a handler sees both. The
    // signal is sent even when the flag already had this value.
    Q_INVOKABLE void activateMatchCase(int target, bool on) { calls << QStringLiteral("matchCase %1 %2").arg(target).arg(on); isMatchCaseActive = on; emit changed(); }
    Q_INVOKABLE void activateWholeWord(int target, bool on) { calls << QStringLiteral("wholeWord %1 %2").arg(target).arg(on); isWholeWordActive = on; emit changed(); }
    Q_INVOKABLE void activateExcludeMatches(int target, bool on) { calls << QStringLiteral("exclude %1 %2").arg(target).arg(on); isExcludeMatchesActive = on; emit changed(); }
    // Only logged: there is no stored term list, and no signal is sent.
    Q_INVOKABLE void addSearchTerm(int target, const QString& term) { calls << QStringLiteral("add %1 %2").arg(target).arg(term); }
    Q_INVOKABLE void clearSearchHistory(int target) { calls << QStringLiteral("clearHistory %1").arg(target); }
signals:
    // Shared by the three options, so a change to one makes bindings on the other two evaluate
    // again as well.
    void changed();
};

// Stand-ins for the start-up singletons and the main window, as far as the
// controls read them, published on the engine's root context by their names;
// "resourceRows" must be published first. The caller keeps them alive.
inline std::vector<std::unique_ptr<QObject>> publishFakeSingletons(QQmlEngine& engine)
{
    // Pairs of a context name and the members of a QtObject in QML source. The appState entry
    // refers to resourceRows, which is looked up when the object is created; this is why the rows
    // have to be published earlier.
    static const std::pair<const char*, const char*> fakes[] = {
        {"appState", "property var intercomManagerItemViewModels: resourceRows; property var inputAlphaResources: null;"
                     " property var resourceSearchTerms: null; property var matrixResources: null"},
        {"applicationSettings", "property bool isSortedByAlpha: false; property bool forceUpperCaseAlphasAscii: true;"
                                " property bool forceUpperCaseAlphasUnicode: false"},
        {"activeIntercom", "property bool isInputAlphaEnabled: false; property bool isTrunkingActive: true;"
                           " property bool isUnicodeSupported: true; property bool usesSecondaryDescriptions: false;"
                           " property int intercomType: 10"},
        {"appModel", "property int applicationAlphaLength: 2; property bool showSecondaryDescriptions: false;"
                     " property int intercomConnectionStatus: 2"},
        {"fileModeModel", "property bool isInFileMode: false"},
        {"advResourceFilterModel", "property bool areFiltersActive: false"},
        {"advMatrixFilterModel", "property bool isFilterActive: false; property var matrixIndexList: []; property string buttonDisplayText: 'All'"},
        {"vsModel", "property int activeFocusKeypanelEditor: -1; property int activeFocusWidgetId: -1"},
        {"intercomColors", "property string listenStateColor: '#2E7D32'; property string talkStateColor: '#C62828'"},
        {"window", "property bool isMac: false; property bool kpsHidden: false; function setKpFocus() {} function setImFocus() {}"},
        // The main window's action objects a list calls; each records its calls.
        {"resourceSelectionActions", "property var calls: [];"
                                     " function clearSelectedResources() { calls = calls.concat(['clear']) }"
                                     " function addSelectedResource(id) { calls = calls.concat(['add ' + id]) }"},
        {"propertyEditorActions", "property var shown: [];"
                                  " function setKeyAssignmentResourceSelectedObject(id) { shown = shown.concat([String(id)]) }"},
    };
    std::vector<std::unique_ptr<QObject>> made;
    for (const auto& [name, members] : fakes) {
        QQmlComponent component(&engine);
        // Wraps the members into a complete document with one root object. The URL names the text
        // in error messages and serves as base for relative paths; the source itself comes from
        // the byte array.
        component.setData(QByteArray("import QtQuick\nQtObject { ") + members + " }", QUrl(QStringLiteral("qrc:/fake.qml")));
        // With no context given, create() uses the engine's root context, where resourceRows is
        // found. If the text does not compile it returns null, and the name is then published as
        // null.
        made.emplace_back(component.create());
        // The context stores only the pointer. Ownership stays in the vector, so the objects live
        // as long as the caller holds the result.
        engine.rootContext()->setContextProperty(QString::fromLatin1(name), made.back().get());
    }
    return made;
}

} // namespace viewtest
