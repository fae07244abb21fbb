#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

// Whether the window is on the screen, waited for a moment when it was shown
// just now. The threaded render loop grabs a window by drawing a frame on its
// swap chain, which it has only once the window system has exposed the
// window: grabbing a window shown but not yet exposed (a tooltip that has
// just come up) crashes the render thread.
inline bool exposedSoon(QWindow* window)
{
    const QPointer<QWindow> watched(window);
    QElapsedTimer waited;
    waited.start();
    while (watched && watched->isVisible() && !watched->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return watched && watched->isVisible() && watched->isExposed();
}

// What a user sees of `window`: the window, with each dialog shown over it
// drawn where it lies (a dialog is drawn in a window of its own, transient
// for the window it came from).
inline QImage shownImage(QQuickWindow* window)
{
    // Held weakly: waiting for a window to be exposed handles events, which
    // may close any of them.
    QList<QPointer<QQuickWindow>> dialogs;
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        auto* dialog = qobject_cast<QQuickWindow*>(top);
        if (dialog != nullptr && dialog != window && dialog->isVisible() && dialog->transientParent() == window)
            dialogs << dialog;
    }
    for (const QPointer<QQuickWindow>& dialog : std::as_const(dialogs))
        exposedSoon(dialog);
    // A window never shown is grabbed as Qt draws it off the screen.
    if (window->isVisible() && !exposedSoon(window))
        return QImage();
    QImage image = window->grabWindow();
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const qreal scale = window->devicePixelRatio();
    for (const QPointer<QQuickWindow>& dialog : std::as_const(dialogs)) {
        if (!dialog || !dialog->isVisible() || !dialog->isExposed())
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
