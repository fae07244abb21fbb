/*
 * Keeps the zoom factors of the user interface and moves windows back onto the available screens.
 * One shared object follows the application's screen signals, derives the automatic factor from
 * the primary screen's height and, if wanted, clamps the windows. A custom factor is stored beside
 * the automatic one, so switching between them loses neither. The clampToScreen functions change
 * only a rectangle's position and can be used without the object.
 */
#include "velmoclient/RDpi.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>

#include <cmath>

const char* CONTEXT_PROPERTY_KEY = "velmoclient_common_rpdi_systemzoomfactor";

namespace velmoclient {

RDpi::RDpi(QObject* parent)
    : QObject(parent)
{
    auto* app = qGuiApp;
    // Connections are made only here, so an object created before the application never hears of
    // screen changes.
    if (app) {
        connect(app, &QGuiApplication::primaryScreenChanged, this, &RDpi::calcUserZoomFactorAuto);
        connect(app, &QGuiApplication::screenAdded, this, &RDpi::calcUserZoomFactorAuto);
        connect(app, &QGuiApplication::screenRemoved, this, &RDpi::calcUserZoomFactorAuto);
        // The flag is read when the signal arrives, so it can be switched at any time. These
        // connections come after the ones above, so the factor is updated before the windows move.
        auto clampIfWanted = [this]() {
            if (clampAllWindowsOnScreenSetupChange)
                clampAllWindowsToScreens();
        };
        connect(app, &QGuiApplication::primaryScreenChanged, this, clampIfWanted);
        connect(app, &QGuiApplication::screenAdded, this, clampIfWanted);
        connect(app, &QGuiApplication::screenRemoved, this, clampIfWanted);
    }
    calcUserZoomFactorAuto();
}

RDpi::~RDpi() = default;

RDpi* RDpi::instance()
{
    // Created on first use and never deleted, so no destructor runs at program exit.
    static RDpi* theInstance = new RDpi(nullptr);
    return theInstance;
}

QObject* RDpi::singletonProvider(QQmlEngine*, QJSEngine*)
{
    RDpi* dpi = instance();
    // Otherwise the QML engine would own the singleton and delete it, although C++ code still uses
    // the same object.
    QJSEngine::setObjectOwnership(dpi, QJSEngine::CppOwnership);
    return dpi;
}

double RDpi::automaticZoomFactorForHeight(int availableHeight)
{
    // 687 gives 0.75, 688 to 1400 give 1.0, and 1401 gives 1.25.
    if (availableHeight < 688)
        return 0.75;
    if (availableHeight <= 1400)
        return 1.0;
    return 1.25;
}

double RDpi::getUserZoomFactor() const
{
    // Slot 0 holds the custom factor, slot 1 the automatic one.
    return userFactors_[automatic_ ? 1 : 0];
}

void RDpi::setUserZoomAutomatic()
{
    // Nothing to calculate: slot 1 is kept up to date in custom mode too.
    automatic_ = true;
    emit userZoomFactorChanged();
}

void RDpi::setUserZoomFactorCustom(double factor)
{
    automatic_ = false;
    userFactors_[0] = factor;
    emit userZoomFactorChanged();
}

void RDpi::setSystemZoomFactor(double factor)
{
    systemZoomFactor_ = factor;
    emit systemZoomFactorChanged();
}

void RDpi::calcUserZoomFactorAuto()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // QRect's bottom is the last row inside, hence the + 1: rows 0 to 1039 make 1040. Without a
    // screen the last factor stays.
    const QRect available = screen->availableGeometry();
    const double factor = automaticZoomFactorForHeight(available.bottom() - available.top() + 1);
    if (factor == userFactors_[1])
        return;
    userFactors_[1] = factor;
    if (automatic_)
        emit userZoomFactorChanged();
}

void RDpi::clampAllWindowsToScreens()
{
    const auto windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        const QRectF clamped =
            clampToScreen(QRectF(window->geometry()), QGuiApplication::screens(), QGuiApplication::primaryScreen());
        window->setGeometry(clamped.toRect());
    }
}

RBlockDpiNativeEventFilter::~RBlockDpiNativeEventFilter() = default;

bool RBlockDpiNativeEventFilter::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    // False leaves the message to Qt's normal handling.
    return false;
}

namespace {

double bounded(double value, double low, double high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

} // namespace

QRectF clampToScreen(const QRectF& rect, QScreen* screen)
{
    if (!screen)
        return rect;
    const QRect available = screen->availableGeometry();
    const double left = available.left();
    const double top = available.top();
    const double width = available.right() - available.left() + 1;
    const double height = available.bottom() - available.top() + 1;
    const QRectF area(left, top, width, height);
    if (area.contains(rect))
        return rect;
    // The far edge is bounded first and the near edge last, so the top left corner wins when both
    // can't fit. In an area from 0 to 1920, x 1800 with width 300 moves to 1620; a width of 2500
    // starts at 0 and hangs over on the right.
    const double right = bounded(rect.x() + rect.width(), left, left + width);
    const double x = bounded(right - rect.width(), left, left + width);
    const double bottom = bounded(rect.y() + rect.height(), top, top + height);
    const double y = bounded(bottom - rect.height(), top, top + height);
    return QRectF(x, y, rect.width(), rect.height());
}

QRectF clampToScreen(const QRectF& rect, QList<QScreen*> screens, QScreen* preferred)
{
    if (screens.isEmpty())
        return rect;
    const QRect rounded = rect.toRect();
    for (QScreen* screen : screens)
        if (screen->availableGeometry().contains(rounded))
            return rect;
    // A rectangle that fits no screen entirely goes to the one holding its top left corner, then
    // to the preferred screen if it is in the list, else to the first.
    const QPoint corner(int(std::round(rect.x())), int(std::round(rect.y())));
    for (QScreen* screen : screens)
        if (screen->availableGeometry().contains(corner))
            return clampToScreen(rect, screen);
    if (preferred && screens.contains(preferred))
        return clampToScreen(rect, preferred);
    return clampToScreen(rect, screens.first());
}

QRectF clampToScreen(const QRectF& rect, QQuickWindow* window)
{
    if (!window)
        return rect;
    return clampToScreen(rect, window->screen());
}

QRectF clampToScreen(const QRectF& rect, QQuickItem* item)
{
    // An item outside a window has no screen to be measured against.
    if (!item || !item->window())
        return rect;
    return clampToScreen(rect, item->window()->screen());
}

} // namespace velmoclient
