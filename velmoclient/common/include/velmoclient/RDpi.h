#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QRectF>

class QJSEngine;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QScreen;

// Key of a QML context property a host may use for the system zoom factor.
extern const char* CONTEXT_PROPERTY_KEY;

namespace velmoclient {

// User and system zoom factors for the user interface, one object per
// process. QML reads the factors and scales itself.
class RDpi : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool clampAllWindowsOnScreenSetupChange MEMBER clampAllWindowsOnScreenSetupChange)
    Q_PROPERTY(double userZoomFactor READ getUserZoomFactor NOTIFY userZoomFactorChanged)
    Q_PROPERTY(bool isUserZoomAuto READ getIsUserZoomAuto NOTIFY userZoomFactorChanged)
    Q_PROPERTY(double systemZoomFactor READ getSystemZoomFactor NOTIFY systemZoomFactorChanged)

public:
    // The application object must exist first.
    explicit RDpi(QObject* parent = nullptr);
    ~RDpi() override;

    // The one instance, made on first use on the GUI thread.
    static RDpi* instance();
    // QML singleton factory; the instance stays owned by the library.
    static QObject* singletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Automatic factor for an available screen height in device-independent pixels.
    static double automaticZoomFactorForHeight(int availableHeight);

    double getUserZoomFactor() const;
    bool getIsUserZoomAuto() const { return automatic_; }
    double getSystemZoomFactor() const { return systemZoomFactor_; }

    Q_INVOKABLE void setUserZoomAutomatic();
    Q_INVOKABLE void setUserZoomFactorCustom(double factor);
    Q_INVOKABLE void setSystemZoomFactor(double factor);
    Q_INVOKABLE static void clampAllWindowsToScreens();

    void calcUserZoomFactorAuto();

    bool clampAllWindowsOnScreenSetupChange = true;

signals:
    void userZoomFactorChanged();
    void systemZoomFactorChanged();

private:
    bool automatic_ = false;
    double userFactors_[2] = {1.0, 1.0};  // custom, automatic
    double systemZoomFactor_ = 1.0;
};

// Lets every native event pass; a host installs it where a platform needs it.
class RBlockDpiNativeEventFilter : public QAbstractNativeEventFilter {
public:
    ~RBlockDpiNativeEventFilter() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

// Move a rectangle in screen coordinates so that it lies on a screen; the
// size never changes.
QRectF clampToScreen(const QRectF& rect, QList<QScreen*> screens, QScreen* preferred);
QRectF clampToScreen(const QRectF& rect, QScreen* screen);
QRectF clampToScreen(const QRectF& rect, QQuickWindow* window);
QRectF clampToScreen(const QRectF& rect, QQuickItem* item);

} // namespace velmoclient
