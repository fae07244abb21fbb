#pragma once

// Copy and drag payloads of key assignments: one MIME format per field, read
// back with a fixed default when a field is missing.
//
// The id lists come from the key block selection's copy lists; they are read
// row by row through "modelData" (fields "copiedKeyAssignmentResourceId",
// "copiedKeyPanelKeyId", "portViewModel", "pageIndex", "keyIndex",
// "layerIndex", "resourceIndex", "role", "matrixIndex").

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

class QAbstractItemModel;
class QClipboard;
class QDrag;
class QMimeData;

namespace zorvan_desktopclient {

namespace payload {
inline constexpr char KeyAssignmentResource[] = "application/x.key-assignment-resource";
inline constexpr char KeyPanelKey[] = "application/x.key-panel-key";
inline constexpr char SourceIndex[] = "application/x.source-index";
inline constexpr char SourceRole[] = "application/x.source-role";
inline constexpr char SourceMatrixIndex[] = "application/x.source-matrixIndex";
inline constexpr char SourceKeyPanelKeyIndex[] = "application/x.source-key-panel-key-index";
inline constexpr char SourceWidgetIndex[] = "application/x.source-widget-index";
inline constexpr char SourceTalkKey[] = "application/x.source-talk-key";
inline constexpr char SourceTalkLevel[] = "application/x.source-talk-level";
inline constexpr char SourcePortIndex[] = "application/x.source-portIndex";

// A field as text, or empty when missing.
QString text(const QMimeData* data, const char* format);
// A field as a base-10 integer (0 when malformed), or the fallback when missing.
int number(const QMimeData* data, const char* format, int fallback = -1);
bool has(const QMimeData* data, const char* format);
QString firstId(const QString& ids);
void setNumber(QMimeData* data, const char* format, int value);
// The resource and key ids a multiple copy or drag keeps for an editor, in
// page, key and layer order (keys in key order).
void fillSelection(QMimeData* data, QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int widgetId);
// The ids of a copy list, sorted as the payload lists them.
QStringList keptResourceIds(QAbstractItemModel* ids, int widgetId);
QStringList keptKeyIds(QAbstractItemModel* kpkIds, int widgetId);
} // namespace payload

class QmlClipboardAdapter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasText READ hasText NOTIFY clipboardChanged)

public:
    explicit QmlClipboardAdapter(QObject* parent = nullptr);

    bool hasText() const;

    Q_INVOKABLE void setText(const QString& text);
    Q_INVOKABLE QString getText() const;
    Q_INVOKABLE void setKeyAssignmentResources(QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int widgetId);
    Q_INVOKABLE void setKeyAssignmentResource(QUuid id, int role, int matrixIndex);
    Q_INVOKABLE void setKeyAssignmentResourceWithIndex(QUuid id, int index, int role, int matrixIndex);
    Q_INVOKABLE void setKeyAssignmentResource(QAbstractItemModel* ids);
    Q_INVOKABLE QString getKeyAssignmentResources() const;
    Q_INVOKABLE QString getKeyAssignmentResource() const;
    Q_INVOKABLE QString getKeyPanelKeys() const;
    Q_INVOKABLE bool hasKeyAssignmentResource() const;
    Q_INVOKABLE bool hasKeyPanelKeys() const;
    Q_INVOKABLE int getRole() const;
    Q_INVOKABLE int getPortIndex() const;
    Q_INVOKABLE int getMatrixIndex() const;
    Q_INVOKABLE void clear();

signals:
    void clipboardChanged();

private:
    const QMimeData* content() const;
    void put(QMimeData* data);

    QClipboard* clipboard_ = nullptr;
};

class QmlDragAdapter : public QObject {
    Q_OBJECT

public:
    explicit QmlDragAdapter(QObject* parent = nullptr);

    Q_INVOKABLE void setKeyAssignmentResources(QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int sourceKeyPanelIndex,
                                               int sourceWidgetIndex, bool isTalkKey, int sourceTalkLevel);
    Q_INVOKABLE void setKeyAssignmentResource(QUuid assignmentId, int sourceKeyPanelIndex, int sourceWidgetIndex,
                                              bool isTalkKey, int sourceTalkLevel, int role, int matrixIndex, int portIndex);
    Q_INVOKABLE QString getKeyAssignmentResources() const;
    Q_INVOKABLE QString getKeyAssignmentResource() const;
    Q_INVOKABLE QString getKeyPanelKeys() const;
    Q_INVOKABLE int getKeyPanelIndex() const;
    Q_INVOKABLE int getWidgetIndex() const;
    Q_INVOKABLE bool getIsTalkKey() const;
    Q_INVOKABLE int getSourceTalkLevel() const;
    Q_INVOKABLE int getRole() const;
    Q_INVOKABLE int getMatrixIndex() const;
    Q_INVOKABLE int getPortIndex() const;
    Q_INVOKABLE bool hasKeyAssignmentResource() const;
    Q_INVOKABLE bool hasKeyPanelKeys() const;
    Q_INVOKABLE void clear();

private:
    const QMimeData* content() const;

    QDrag* drag_;
};

} // namespace zorvan_desktopclient
