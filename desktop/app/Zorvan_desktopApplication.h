#pragma once

#include "docking/FrameTurns.h"

#include <velmoclient/GuiApplication.h>

#include <QString>
#include <QtGlobal>

#include <memory>
#include <thread>

class QOffscreenSurface;
class QQmlComponent;
class QQuickWindow;
class QTranslator;

namespace zorvan_desktopclient {

class ApplicationSettingsService;
class BrimbleApiClient;
class KDDockWidgetService;
class TranslationService;
class UserDataService;

// The desktop client's application: logging into the client log, the
// translator, the bridge API client and the application services, and the
// start-up that wires handlers, QML action objects and types together.
class Zorvan_desktopApplication : public velmoclient::GuiApplication {
    Q_OBJECT

public:
    static constexpr const char* Version = "1.3.0";

    Zorvan_desktopApplication(int& argc, char** argv);
    ~Zorvan_desktopApplication() override;

    static Zorvan_desktopApplication* getInstance() { return instance; }
    // On X11 the client draws through EGL unless the environment names a GL
    // integration: to learn whether a GLX driver may be used off the GUI
    // thread, Qt first makes a context and surface of its own with it, a
    // good part of a start on a software renderer; with EGL it makes none.
    // Where EGL cannot be set up Qt takes GLX. Called before the application
    // object is made, which reads it; elsewhere than X11 nothing reads it.
    static void preferEglOnX11();
    QString getLogPath() const;
    static void clientLogOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);

    KDDockWidgetService* getKDDockWidgetService() const { return dockWidgetService_.get(); }
    BrimbleApiClient* apiClient() const { return apiClient_.get(); }
    ApplicationSettingsService* applicationSettingsService() const { return settingsService_.get(); }

    void generateTranslation();
    void UpdateTranslation(QString language);

protected:
    void doEntityContextInitialized() override;
    void doReady() override;

    void registerApiActions();
    void registerActions();
    void registerActionHandlers();
    // Logs the first frame and, on request, writes a picture of the window.
    void watchMainWindow(QQuickWindow* window);
    // The graphics driver's first compile and draw, done beside the window's
    // making rather than in its first frame; finished before the window's
    // render thread starts.
    void startRendererWarmUp();
    void finishRendererWarmUp();
    // The platform's accessibility bridge connects to the session bus when
    // the window's first item is made; connected beside the start instead,
    // joined before the window is made.
    void startSessionBusConnect();
    void finishSessionBusConnect();

private slots:
    // The workspace the settings name for the start, over the start layout.
    void restoreStartupLayout();

private:
    template <typename Sender, typename Action>
    void forwardToDispatcher(Sender* sender, void (Sender::*signal)(Action));

    static Zorvan_desktopApplication* instance;

    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<BrimbleApiClient> apiClient_;
    std::unique_ptr<TranslationService> translationService_;
    std::unique_ptr<ApplicationSettingsService> settingsService_;
    std::unique_ptr<UserDataService> userDataService_;
    std::unique_ptr<KDDockWidgetService> dockWidgetService_;
    // What the start compiles (StartDocuments.qml), kept compiled.
    std::unique_ptr<QQmlComponent> startDocuments_;
    std::unique_ptr<QOffscreenSurface> warmUpSurface_;
    std::thread rendererWarmUp_;
    std::thread sessionBusConnect_;
    docking::FrameTurns frameTurns_;
};

} // namespace zorvan_desktopclient
