/*
 * Answers questions about entity lists by walking their rows and reading entity properties by
 * name, so a property name changed on one side only is not caught when compiling. Two adapters
 * also keep a derived value: the count of assigned setup pages and the alpha text. Their setters
 * store the input, recompute the derived value and only then signal, so a handler of the input's
 * signal reads a value that already fits it.
 */
#include "view/EntityAdapters.h"

#include "view/ProxySupport.h"

#include <QAbstractItemModel>

namespace zorvan_desktopclient {

using namespace view;

namespace {

// Visits top-level rows until the test accepts one. A null model counts as empty, and the entity
// is passed on unchecked, so the test has to cope with null itself.
template <typename F>
bool anyRow(const QAbstractItemModel* model, F&& test)
{
    const int rows = model ? model->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        if (test(rowEntity(model, row, QModelIndex())))
            return true;
    }
    return false;
}

} // namespace

// ---- QmlSelectionAdapter

QmlSelectionAdapter::QmlSelectionAdapter(QObject* parent)
    : QObject(parent)
{
}

// True when either list has a row whose portViewModel equals the editor's id; the second list is
// read only if the first has none.
bool QmlSelectionAdapter::hasSelection(QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int kpEditorId) const
{
    const auto ofEditor = [kpEditorId](const QObject* entry) {
        return entry && number(entry, "portViewModel") == kpEditorId;
    };
    return anyRow(ids, ofEditor) || anyRow(kpkIds, ofEditor);
}

// ---- QmlSetupPageAdapter

QmlSetupPageAdapter::QmlSetupPageAdapter(QObject* parent)
    : QObject(parent)
{
}

void QmlSetupPageAdapter::setSetupPages(QAbstractItemModel* setupPages)
{
    if (setupPages_ == setupPages)
        return;
    // Only the bound list is counted: an earlier list's changes no longer count.
    disconnect(setupPagesConnection_);
    setupPages_ = setupPages;
    if (setupPages)
        setupPagesConnection_ = connect(setupPages, &QAbstractItemModel::dataChanged, this, &QmlSetupPageAdapter::onSetupPagesChanged);
    updateAssignedSetupPages();
    emit setupPagesChanged();
}

void QmlSetupPageAdapter::onSetupPagesChanged()
{
    updateAssignedSetupPages();
}

void QmlSetupPageAdapter::updateAssignedSetupPages()
{
    int count = 0;
    // The QPointer turns null when the list is destroyed, so a later count finds no rows.
    const int rows = setupPages_ ? setupPages_->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QObject* page = rowEntity(setupPages_, row, QModelIndex());
        // An index of -1 leaves the page out: pages with 2, -1 and 0 give a count of 2.
        if (page && number(page, "assignedKeypanelIndex") != -1)
            ++count;
    }
    setAssignedSetupPages(count);
}

void QmlSetupPageAdapter::setAssignedSetupPages(int count)
{
    if (!assign(assignedSetupPages_, count))
        return;
    emit assignedSetupPagesChanged();
}

bool QmlSetupPageAdapter::setupPageHasChanges(QAbstractItemModel* setupPages, int setupPageIndex) const
{
    return anyRow(setupPages, [setupPageIndex](const QObject* page) {
        return page && number(page, "setupPageIndex") == setupPageIndex && number(page, "pendingChangesCount") > 0;
    });
}

// Takes the first panel on the setup page. Its configured type is preferred, but a panelType of 0
// switches to the detected panel's text. Without a matching panel the result is empty.
QString QmlSetupPageAdapter::getKeyPanelDescription(QAbstractItemModel* keyPanels, int setupPageIndex) const
{
    const int rows = keyPanels ? keyPanels->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QObject* panel = rowEntity(keyPanels, row, QModelIndex());
        if (!panel || number(ref(panel, "setupPage"), "setupPageIndex") != setupPageIndex)
            continue;
        const QObject* configured = ref(panel, "configuredKeyPanel");
        if (number(configured, "panelType") != 0)
            return text(configured, "typeAsString");
        return text(ref(panel, "detectedKeyPanel"), "typeAsString");
    }
    return {};
}

// The list's first row is taken as the main panel, so the order of the list matters; -1 stands for
// no list or an empty one.
int QmlSetupPageAdapter::getMainKeypanelSetupPageIndex(QAbstractItemModel* keyPanels) const
{
    if (!keyPanels || keyPanels->rowCount() == 0)
        return -1;
    return number(ref(rowEntity(keyPanels, 0, QModelIndex()), "setupPage"), "setupPageIndex");
}

// ---- QmlAlphaUtilityAdapter

QmlAlphaUtilityAdapter::QmlAlphaUtilityAdapter(QObject* parent)
    : QObject(parent)
{
}

void QmlAlphaUtilityAdapter::setKeyAssignmentResource(QObject* resource)
{
    if (keyAssignmentResource_ == resource)
        return;
    // Only the current resource's destruction may clear the pointer.
    disconnect(resourceConnection_);
    keyAssignmentResource_ = resource;
    if (resource)
        resourceConnection_ = connect(resource, &QObject::destroyed, this, &QmlAlphaUtilityAdapter::onKeyAssignmentResourceDestroyed);
    updateAlpha();
    emit keyAssignmentResourceChanged();
}

void QmlAlphaUtilityAdapter::setMatrixResourceIndex(int value)
{
    if (!assign(matrixResourceIndex_, value))
        return;
    updateAlpha();
    emit matrixResourceIndexChanged();
}

void QmlAlphaUtilityAdapter::setAlphaFormat(int value)
{
    if (!assign(alphaFormat_, value))
        return;
    updateAlpha();
    emit alphaFormatChanged();
}

void QmlAlphaUtilityAdapter::setInputAlphas(QAbstractItemModel* list)
{
    if (inputAlphas_ == list)
        return;
    disconnect(inputAlphasConnection_);
    inputAlphas_ = list;
    if (list)
        inputAlphasConnection_ = connect(list, &QAbstractItemModel::dataChanged, this, &QmlAlphaUtilityAdapter::onInputAlphasChanged);
    updateAlpha();
    emit inputAlphasChanged();
}

void QmlAlphaUtilityAdapter::setUseInputAlpha(bool value)
{
    if (!assign(useInputAlpha_, value))
        return;
    updateAlpha();
    emit useInputAlphaChanged();
}

void QmlAlphaUtilityAdapter::setUnicodeSupported(bool value)
{
    if (!assign(unicodeSupported_, value))
        return;
    updateAlpha();
    emit unicodeSupportedChanged();
}

void QmlAlphaUtilityAdapter::onKeyAssignmentResourceDestroyed()
{
    // This is a plain pointer that would dangle once the resource is gone; after clearing, later
    // updates see no resource and return early.
    keyAssignmentResource_ = nullptr;
}

void QmlAlphaUtilityAdapter::onInputAlphasChanged()
{
    updateAlpha();
}

QString QmlAlphaUtilityAdapter::getAlpha(const QObject* resource, int format) const
{
    if (!resource)
        return {};
    // Format 3 needs unicodeSupported_ and otherwise becomes 2; other formats pass unchanged.
    if (format == 3 && !unicodeSupported_)
        format = 2;
    return alphaOf(resource, format);
}

// Picks the source of the text: the resource itself, or the matching row of inputAlphas_ when
// input alphas apply. With format 3, no Unicode support and a resource whose keyAssignmentIndex is
// 5, the input row with index 5 is shown in format 2.
void QmlAlphaUtilityAdapter::updateAlpha()
{
    const QObject* resource = keyAssignmentResource_;
    const QObject* matrix = ref(resource, "matrixResource");
    if (!resource || !matrix)
        return;
    // All three must hold: the option is on, the matrix has index 0 and the resource has role 0.
    // Otherwise the list is not consulted.
    const bool inputAlphaApplies = useInputAlpha_ && number(matrix, "matrixIndex") == 0 && number(resource, "role") == 0;
    if (!inputAlphaApplies) {
        setAlpha(getAlpha(resource, alphaFormat_));
        return;
    }
    const int rows = inputAlphas_ ? inputAlphas_->rowCount() : 0;
    const int index = number(resource, "keyAssignmentIndex");
    for (int row = 0; row < rows; ++row) {
        const QObject* input = rowEntity(inputAlphas_, row, QModelIndex());
        if (!input || number(input, "keyAssignmentIndex") != index)
            continue;
        if (alphaFormat_ >= 0 && alphaFormat_ <= 3)
            setAlpha(getAlpha(input, alphaFormat_));
        // The first matching row decides, and returning here keeps the clearing after the loop for
        // the case of no match.
        return;
    }
    // A port without an input name shows none: keeping the text would show
    // the name of the resource this adapter was bound to before.
    setAlpha(QString());
}

void QmlAlphaUtilityAdapter::setAlpha(const QString& text)
{
    if (!assign(alpha_, text))
        return;
    emit alphaChanged();
}

// ---- QmlFilePathAdapter

QmlFilePathAdapter::QmlFilePathAdapter(QObject* parent)
    : QObject(parent)
{
}

QString QmlFilePathAdapter::getLocalFilePath(QUrl fileUrl) const
{
    // A URL of another scheme, such as http or qrc, gives an empty string.
    return fileUrl.isLocalFile() ? fileUrl.toLocalFile() : QString();
}

} // namespace zorvan_desktopclient
