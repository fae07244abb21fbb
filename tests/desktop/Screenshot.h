#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QString>

// What a user sees of `window`: the window, with each dialog shown over it
// drawn where it lies (a dialog is drawn in a window of its own, transient
// for the window it came from).
inline QImage shownImage(QQuickWindow* window)
{
    QImage image = window->grabWindow();
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const qreal scale = window->devicePixelRatio();
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        auto* dialog = qobject_cast<QQuickWindow*>(top);
        if (dialog == nullptr || dialog == window || !dialog->isVisible() || dialog->transientParent() != window)
            continue;
        const QPoint at = dialog->geometry().topLeft() - window->geometry().topLeft();
        const QImage drawn = dialog->grabWindow();
        painter.drawImage(QRectF(QPointF(at) * scale, QSizeF(dialog->size()) * scale), drawn);
    }
    return image;
}

// Saves what is shown of `window` as `<folder>/<name>.png`; false when
// nothing could be grabbed or saved.
inline bool saveScreenshot(QQuickWindow* window, const QString& folder, const QString& name, int quality = -1)
{
    const QImage image = shownImage(window);
    QDir().mkpath(folder);
    return !image.isNull() && image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG", quality);
}
