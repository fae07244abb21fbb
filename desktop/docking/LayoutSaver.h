#pragma once

#include "docking/DockLocation.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace zorvan_desktopclient {
namespace docking {

// A dock's place as the layout files keep it, and read back checked.
QJsonObject placeToJson(const DockPlace& place);
DockPlace placeFromJson(const QJsonObject& object);

// Saves and restores the arrangement of every area and floating window.
class LayoutSaver : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool restoreInProgress READ isRestoring NOTIFY restoreInProgressChanged)

public:
    static constexpr int FormatVersion = 1;
    // Bounds no layout of the program reaches (its nine editor docks and a
    // few keypanel editors take some kilobytes); beyond them a layout is
    // refused rather than building hundreds of editors on the GUI thread.
    static constexpr qint64 MaximumFileSize = 1024 * 1024;
    static constexpr int MaximumDocks = 64;            // named, open or closed
    static constexpr int MaximumFloatingWindows = 32;

    explicit LayoutSaver(QObject* parent = nullptr);

    Q_INVOKABLE QByteArray serialize() const;
    // Refuses (false, with a log line, nothing changed) a document that is
    // not a layout of this version.
    Q_INVOKABLE bool restore(const QByteArray& data);
    // The same check alone: whether restore would take the document.
    bool isRestorable(const QByteArray& data) const;
    Q_INVOKABLE bool saveToFile(const QString& path) const;
    Q_INVOKABLE bool restoreFromFile(const QString& path);
    // A layout file's bytes: only a regular file within MaximumFileSize (or
    // one of the program's resources); false, with a log line, otherwise.
    static bool readFile(const QString& path, QByteArray& data);
    static bool restoreInProgress();
    bool isRestoring() const { return restoreInProgress(); }

signals:
    void restoreInProgressChanged();
};

} // namespace docking
} // namespace zorvan_desktopclient
