/*
 * Builds and reads the MIME data with which key assignments travel over the clipboard or in a
 * drag. Both adapters write through the shared payload functions: a setter fills a new QMimeData,
 * ids as comma-separated UTF-8 text and numbers as decimal text, and hands it over whole, so
 * nothing of an earlier payload stays mixed in. Getters keep no copy but ask content() for the
 * present data and decode one format, which lets them work on null data and in whatever order they
 * are called. For a multiple selection, fillSelection() first sorts the rows of the copy lists and
 * filters them by editor.
 */
#include "view/PayloadAdapters.h"

#include "view/ProxySupport.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace zorvan_desktopclient {

namespace payload {

// Tests for the presence of the format, not for a value: a format stored with empty bytes still
// counts. Null data has no formats, so callers may pass content() unchecked.
bool has(const QMimeData* data, const char* format)
{
    return data && data->formats().contains(QLatin1String(format));
}

QString text(const QMimeData* data, const char* format)
{
    return has(data, format) ? QString::fromUtf8(data->data(QLatin1String(format))) : QString();
}

// With the default fallback, "12" reads as 12, "1a" as 0 and an absent format as -1, so a caller
// can tell a missing field from a stored 0.
int number(const QMimeData* data, const char* format, int fallback)
{
    if (!has(data, format))
        return fallback;
    bool ok = false;
    const int value = data->data(QLatin1String(format)).toInt(&ok, 10);
    return ok ? value : 0;
}

// "a,b" gives "a", an id without a comma comes back whole, and an empty list gives an empty
// string.
QString firstId(const QString& ids)
{
    return ids.section(QLatin1Char(','), 0, 0);
}

void setNumber(QMimeData* data, const char* format, int value)
{
    data->setData(QLatin1String(format), QByteArray::number(value));
}

namespace {

// Rows without an entity are skipped, so the list can be shorter than the model and its positions
// are not model rows. A null model gives an empty list.
QList<QObject*> rowsOf(const QAbstractItemModel* model)
{
    QList<QObject*> rows;
    const int count = model ? model->rowCount() : 0;
    for (int row = 0; row < count; ++row) {
        if (QObject* entity = view::rowEntity(model, row, QModelIndex()))
            rows.append(entity);
    }
    return rows;
}

bool forEditor(const QObject* entry, int widgetId)
{
    // An entry whose owner is -1 belongs to every editor. An entry without the property reads as 0
    // and so matches editor 0 only.
    const int owner = view::number(entry, "portViewModel");
    return owner == widgetId || owner == -1;
}

} // namespace

QStringList keptResourceIds(QAbstractItemModel* ids, int widgetId)
{
    QList<QObject*> rows = rowsOf(ids);
    // Compares page, then key, then layer, and the first difference decides: (0,5,1), (0,2,3),
    // (0,5,0) become (0,2,3), (0,5,0), (0,5,1). Rows equal in all three must compare false, as the
    // sort demands, and being stable it leaves them in model order.
    std::stable_sort(rows.begin(), rows.end(), [](const QObject* a, const QObject* b) {
        for (const char* field : {"pageIndex", "keyIndex", "layerIndex"}) {
            const int x = view::number(a, field);
            const int y = view::number(b, field);
            if (x != y)
                return x < y;
        }
        return false;
    });
    QStringList kept;
    for (const QObject* entry : rows) {
        const QString id = view::text(entry, "copiedKeyAssignmentResourceId");
        // Rows without an id would leave empty items in the joined list. Duplicate ids are kept.
        if (!id.isEmpty() && forEditor(entry, widgetId))
            kept << id;
    }
    return kept;
}

QStringList keptKeyIds(QAbstractItemModel* kpkIds, int widgetId)
{
    QList<QObject*> rows = rowsOf(kpkIds);
    std::stable_sort(rows.begin(), rows.end(), [](const QObject* a, const QObject* b) {
        return view::number(a, "keyIndex") < view::number(b, "keyIndex");
    });
    QStringList kept;
    for (const QObject* entry : rows) {
        const QString id = view::text(entry, "copiedKeyPanelKeyId");
        if (!id.isEmpty() && forEditor(entry, widgetId))
            kept << id;
    }
    return kept;
}

void fillSelection(QMimeData* data, QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int widgetId)
{
    // The resource format is written even when no id was kept, whereas the key format is left out
    // when empty, so hasKeyPanelKeys() is true only if there are keys.
    data->setData(QLatin1String(KeyAssignmentResource), keptResourceIds(ids, widgetId).join(QLatin1Char(',')).toUtf8());
    const QStringList keys = keptKeyIds(kpkIds, widgetId);
    if (!keys.isEmpty())
        data->setData(QLatin1String(KeyPanelKey), keys.join(QLatin1Char(',')).toUtf8());
}

} // namespace payload

using namespace payload;

// ---- QmlClipboardAdapter

QmlClipboardAdapter::QmlClipboardAdapter(QObject* parent)
    : QObject(parent)
    , clipboard_(QGuiApplication::clipboard())
{
    // The signal's mode is dropped, so a change of the mouse selection also makes bindings on
    // hasText read again.
    if (clipboard_)
        connect(clipboard_, &QClipboard::changed, this, &QmlClipboardAdapter::clipboardChanged);
}

// The clipboard owns the returned data and may replace it on the next change, so use it at once
// and don't store it.
const QMimeData* QmlClipboardAdapter::content() const
{
    return clipboard_ ? clipboard_->mimeData(QClipboard::Clipboard) : nullptr;
}

// Takes ownership of the data in both branches; callers must not touch it afterwards.
void QmlClipboardAdapter::put(QMimeData* data)
{
    if (clipboard_)
        clipboard_->setMimeData(data, QClipboard::Clipboard);
    else
        delete data;
}

bool QmlClipboardAdapter::hasText() const
{
    const QMimeData* data = content();
    return data && data->hasText();
}

void QmlClipboardAdapter::setText(const QString& text)
{
    if (!clipboard_)
        return;
    clipboard_->setText(text, QClipboard::Clipboard);
    // On platforms with a separate mouse selection, such as X11, the text can then be pasted with
    // the middle button too.
    if (clipboard_->supportsSelection())
        clipboard_->setText(text, QClipboard::Selection);
}

QString QmlClipboardAdapter::getText() const
{
    return clipboard_ ? clipboard_->text(QClipboard::Clipboard) : QString();
}

void QmlClipboardAdapter::setKeyAssignmentResources(QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int widgetId)
{
    auto* data = new QMimeData;
    fillSelection(data, ids, kpkIds, widgetId);
    put(data);
}

// Writes no SourceIndex, so getPortIndex() returns -1 after this call; the variant with an index
// fills it.
void QmlClipboardAdapter::setKeyAssignmentResource(QUuid id, int role, int matrixIndex)
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(KeyAssignmentResource), id.toString(QUuid::WithBraces).toUtf8());
    setNumber(data, SourceRole, role);
    setNumber(data, SourceMatrixIndex, matrixIndex);
    put(data);
}

void QmlClipboardAdapter::setKeyAssignmentResourceWithIndex(QUuid id, int index, int role, int matrixIndex)
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(KeyAssignmentResource), id.toString(QUuid::WithBraces).toUtf8());
    setNumber(data, SourceIndex, index);
    setNumber(data, SourceRole, role);
    setNumber(data, SourceMatrixIndex, matrixIndex);
    put(data);
}

void QmlClipboardAdapter::setKeyAssignmentResource(QAbstractItemModel* ids)
{
    // Only the first row in model order counts, without the sorting and editor filter of a
    // multiple copy. With a null or empty model the clipboard keeps its content.
    const QObject* first = ids && ids->rowCount() > 0 ? view::rowEntity(ids, 0, QModelIndex()) : nullptr;
    if (!first)
        return;
    auto* data = new QMimeData;
    data->setData(QLatin1String(KeyAssignmentResource), view::text(first, "copiedKeyAssignmentResourceId").toUtf8());
    setNumber(data, SourceIndex, view::number(first, "resourceIndex"));
    setNumber(data, SourceRole, view::number(first, "role"));
    setNumber(data, SourceMatrixIndex, view::number(first, "matrixIndex"));
    put(data);
}

QString QmlClipboardAdapter::getKeyAssignmentResources() const { return text(content(), KeyAssignmentResource); }
QString QmlClipboardAdapter::getKeyAssignmentResource() const { return firstId(getKeyAssignmentResources()); }
QString QmlClipboardAdapter::getKeyPanelKeys() const { return text(content(), KeyPanelKey); }
bool QmlClipboardAdapter::hasKeyAssignmentResource() const { return has(content(), KeyAssignmentResource); }
bool QmlClipboardAdapter::hasKeyPanelKeys() const { return has(content(), KeyPanelKey); }
int QmlClipboardAdapter::getRole() const { return number(content(), SourceRole); }
// The clipboard carries this index under SourceIndex, the drag under SourcePortIndex; change
// setter and getter together.
int QmlClipboardAdapter::getPortIndex() const { return number(content(), SourceIndex); }
int QmlClipboardAdapter::getMatrixIndex() const { return number(content(), SourceMatrixIndex); }

void QmlClipboardAdapter::clear()
{
    // Content put there by another application is left alone.
    if (clipboard_ && clipboard_->ownsClipboard())
        clipboard_->clear(QClipboard::Clipboard);
}

// ---- QmlDragAdapter

QmlDragAdapter::QmlDragAdapter(QObject* parent)
    : QObject(parent)
    , drag_(new QDrag(this))
{
}

// Null until a setter has run, which the payload readers accept.
const QMimeData* QmlDragAdapter::content() const
{
    return drag_->mimeData();
}

void QmlDragAdapter::setKeyAssignmentResources(QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int sourceKeyPanelIndex,
                                               int sourceWidgetIndex, bool isTalkKey, int sourceTalkLevel)
{
    auto* data = new QMimeData;
    // The source widget also serves as the editor filter, so rows owned by other editors don't
    // join the drag.
    fillSelection(data, ids, kpkIds, sourceWidgetIndex);
    setNumber(data, SourceKeyPanelKeyIndex, sourceKeyPanelIndex);
    setNumber(data, SourceWidgetIndex, sourceWidgetIndex);
    setNumber(data, SourceTalkKey, isTalkKey ? 1 : 0);
    setNumber(data, SourceTalkLevel, sourceTalkLevel);
    // The drag takes ownership of the data and drops the previous payload.
    drag_->setMimeData(data);
}

void QmlDragAdapter::setKeyAssignmentResource(QUuid assignmentId, int sourceKeyPanelIndex, int sourceWidgetIndex,
                                              bool isTalkKey, int sourceTalkLevel, int role, int matrixIndex, int portIndex)
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(KeyAssignmentResource), assignmentId.toString(QUuid::WithBraces).toUtf8());
    setNumber(data, SourceKeyPanelKeyIndex, sourceKeyPanelIndex);
    setNumber(data, SourceWidgetIndex, sourceWidgetIndex);
    setNumber(data, SourceTalkKey, isTalkKey ? 1 : 0);
    setNumber(data, SourceTalkLevel, sourceTalkLevel);
    setNumber(data, SourceRole, role);
    setNumber(data, SourceMatrixIndex, matrixIndex);
    setNumber(data, SourcePortIndex, portIndex);
    drag_->setMimeData(data);
}

QString QmlDragAdapter::getKeyAssignmentResources() const { return text(content(), KeyAssignmentResource); }
QString QmlDragAdapter::getKeyAssignmentResource() const { return firstId(getKeyAssignmentResources()); }
QString QmlDragAdapter::getKeyPanelKeys() const { return text(content(), KeyPanelKey); }
int QmlDragAdapter::getKeyPanelIndex() const { return number(content(), SourceKeyPanelKeyIndex); }
int QmlDragAdapter::getWidgetIndex() const { return number(content(), SourceWidgetIndex); }
// The flag travels as 1 or 0; a missing or malformed field reads as false.
bool QmlDragAdapter::getIsTalkKey() const { return number(content(), SourceTalkKey, 0) > 0; }
int QmlDragAdapter::getSourceTalkLevel() const { return number(content(), SourceTalkLevel); }
int QmlDragAdapter::getRole() const { return number(content(), SourceRole); }
int QmlDragAdapter::getMatrixIndex() const { return number(content(), SourceMatrixIndex); }
int QmlDragAdapter::getPortIndex() const { return number(content(), SourcePortIndex); }
bool QmlDragAdapter::hasKeyAssignmentResource() const { return has(content(), KeyAssignmentResource); }
bool QmlDragAdapter::hasKeyPanelKeys() const { return has(content(), KeyPanelKey); }

void QmlDragAdapter::clear()
{
    // Empties the data in place while the drag goes on owning it. Afterwards the id getters return
    // empty strings and the number getters -1.
    if (QMimeData* data = drag_->mimeData())
        data->clear();
}

} // namespace zorvan_desktopclient
