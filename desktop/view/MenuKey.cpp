#include "view/MenuKey.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace zorvan_desktopclient {

QmlMenuKey::QmlMenuKey(QObject* parent)
    : QObject(parent)
{
}

QmlMenuKey::~QmlMenuKey()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

// The application's events are watched, not only the window's: a shortcut
// (Alt+L in the key inspector) takes its key before the window sees it, and
// only the override query sent to the focused item says that it came.
void QmlMenuKey::setWindow(QWindow* window)
{
    if (window == window_)
        return;
    window_ = window;
    altAlone_ = false;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
        if (window_ != nullptr)
            application->installEventFilter(this);
    }
    emit windowChanged();
}

bool QmlMenuKey::eventFilter(QObject* watched, QEvent* event)
{
    if (window_ == nullptr)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt && QGuiApplication::focusWindow() == window_)
            altAlone_ = false;
        return false;
    }
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu) {
            altAlone_ = false;
            emit triggered();
            return true;
        }
        // Held down, Alt repeats; Ctrl+Alt or Shift+Alt are other chords.
        if (key->key() == Qt::Key_Alt) {
            if (!key->isAutoRepeat())
                altAlone_ = (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier)) == 0;
        } else {
            altAlone_ = false;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat() && altAlone_) {
            altAlone_ = false;
            emit triggered();
        }
        break;
    }
    // A click or the keyboard leaving the window (Alt+Tab) ends the press too.
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusOut:
        altAlone_ = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace zorvan_desktopclient
