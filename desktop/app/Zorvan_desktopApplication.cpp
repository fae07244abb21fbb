#include "app/Zorvan_desktopApplication.h"

#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"
#include "app/ApplicationActions.h"
#include "app/QmlRegistration.h"
#include "app/RegisteredTypes.h"
#include "dispatch/SafeDispatch.h"
#include "services/ApplicationSettingsService.h"
#include "services/KDDockWidgetService.h"
#include "services/MainWindowSupport.h"
#include "services/TranslationService.h"
#include "services/UserDataService.h"

#include <velmocommon/Logger.h>
#include <velmoclient/EntityContext.h>

#include <spdlog/spdlog.h>

#ifdef ORVEL_HAVE_QTDBUS
#include <QDBusConnection>
#endif
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaType>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace zorvan_desktopclient {

namespace {

const char MainWindowDocument[] = "qrc:/qml/MainWindow.qml";
// Names what the start compiles, the main window among it.
const char StartDocuments[] = "qrc:/qml/StartDocuments.qml";

// The first window loads the graphics driver, which takes a good part of a
// start on a software renderer: the scene graph asks the platform whether
// OpenGL works off the GUI thread, and the platform sets up its OpenGL layer
// to answer (with GLX it also makes a context once), and keeps the answer.
// Asked here, the driver loads while the start documents compile on the
// engine's loader thread, instead of after them. A scene graph without
// OpenGL skips it. Whether OpenGL may be used off the GUI thread.
bool loadGraphicsDriver()
{
    if (!QQuickWindow::sceneGraphBackend().isEmpty() || QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return false;
    return QOpenGLContext::supportsThreadedOpenGL();
}

// A software driver sets up its shader compiler on the process's first
// compile and its code generator on the first draw: on the window's first
// frame, on the render thread, while the user waits. One small program is
// compiled and drawn here instead, on a context and a thread of their own,
// while this thread makes the window and the loader thread is idle.
void warmUpRenderer(QOffscreenSurface* surface)
{
    QOpenGLContext context;
    context.setFormat(surface->format());
    if (!context.create() || !context.makeCurrent(surface))
        return;
    QOpenGLFunctions* gl = context.functions();
    const char* vertex = "#version 150\nin vec4 position;\nvoid main() { gl_Position = position; }\n";
    const char* fragment = "#version 150\nuniform vec4 color;\nout vec4 fragColor;\n"
                           "void main() { fragColor = color; }\n";
    const GLuint program = gl->glCreateProgram();
    for (auto [type, text] : {std::pair{GLenum(GL_VERTEX_SHADER), vertex}, std::pair{GLenum(GL_FRAGMENT_SHADER), fragment}}) {
        const GLuint shader = gl->glCreateShader(type);
        gl->glShaderSource(shader, 1, &text, nullptr);
        gl->glCompileShader(shader);
        gl->glAttachShader(program, shader);
        gl->glDeleteShader(shader);
    }
    gl->glLinkProgram(program);
    GLint linked = 0;
    gl->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) {
        gl->glUseProgram(program);
        gl->glUniform4f(gl->glGetUniformLocation(program, "color"), 0, 0, 0, 1);
        const GLfloat triangle[] = {-1, -1, 0, 1, 1, -1, 0, 1, 0, 1, 0, 1};
        GLuint buffer = 0;
        gl->glGenBuffers(1, &buffer);
        gl->glBindBuffer(GL_ARRAY_BUFFER, buffer);
        gl->glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
        const GLint position = gl->glGetAttribLocation(program, "position");
        if (position >= 0) {
            gl->glEnableVertexAttribArray(GLuint(position));
            gl->glVertexAttribPointer(GLuint(position), 4, GL_FLOAT, GL_FALSE, 0, nullptr);
            gl->glViewport(0, 0, 1, 1);
            gl->glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        gl->glFinish();
        gl->glDeleteBuffers(1, &buffer);
    }
    gl->glDeleteProgram(program);
    context.doneCurrent();
}

// The modules the main window's documents import, with their plugins, load
// here before the graphics driver does: loading a library holds the dynamic
// linker's lock throughout, and the driver's load takes long enough that the
// engine's loader thread, resolving the first document's imports, would stand
// still until it is done instead of compiling beside it. The controls
// module and its style are not among them: what the first frame draws is
// made without them (tips, scroll bars and dialogs are documents of their
// own), and they load with the start layout's editors, after that frame.
void loadStartImports(QQmlEngine* engine)
{
    QQmlComponent imports(engine);
    imports.setData(QByteArrayLiteral("import QtQml.Models\nimport QtQuick\nimport QtQuick.Window\nItem {}\n"),
                    QUrl());
    if (imports.isError())
        qWarning() << "Start imports not loaded:" << imports.errorString();
}

} // namespace

void Zorvan_desktopApplication::preferEglOnX11()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
}

Zorvan_desktopApplication* Zorvan_desktopApplication::instance = nullptr;

Zorvan_desktopApplication::Zorvan_desktopApplication(int& argc, char** argv)
    : GuiApplication((preferEglOnX11(), argc), argv)
{
    instance = this;
    velmocommon::LoggerConfig config;
    config.minimumLevel = 0;
    config.startNewFile = true;
    config.rotate = true;
    config.logFilePath = getLogPath().toUtf8().toStdString();
    config.maxFileSize = 1024000;
    velmocommon::initializeLogger(config);
    qInstallMessageHandler(&Zorvan_desktopApplication::clientLogOutput);
    qInfo() << "Initializing client...";
}

Zorvan_desktopApplication::~Zorvan_desktopApplication()
{
    finishRendererWarmUp();
    finishSessionBusConnect();
    dockWidgetService_.reset();
    userDataService_.reset();
    settingsService_.reset();
    translationService_.reset();
    apiClient_.reset();
    translator_.reset();
}

QString Zorvan_desktopApplication::getLogPath() const
{
    const QByteArray home = qgetenv("HOME");
    const QString folder = home.isEmpty() ? QString() : QString::fromUtf8(home) + QStringLiteral("/.orvel/logs/");
    return folder + QStringLiteral("orvel-quill.log");
}

void Zorvan_desktopApplication::clientLogOutput(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const std::shared_ptr<spdlog::logger> logger = velmocommon::getLogger(0);
    if (!logger)
        return;
    const QString line = QStringLiteral("[%1] %2")
                             .arg(static_cast<qint64>(reinterpret_cast<quintptr>(QThread::currentThreadId())))
                             .arg(message);
    const std::string text = line.toUtf8().toStdString();
    // The text is passed as an argument, never read as a format pattern.
    switch (type) {
    case QtDebugMsg:
        logger->debug("{}", text);
        break;
    case QtInfoMsg:
        logger->info("{}", text);
        break;
    case QtWarningMsg:
        logger->warn("{}", text);
        break;
    case QtCriticalMsg:
        logger->error("{}", text);
        break;
    case QtFatalMsg:
        logger->critical("{}", text);
        break;
    }
    velmocommon::flushLogger();
}

void Zorvan_desktopApplication::doEntityContextInitialized()
{
    GuiApplication::doEntityContextInitialized();
    if (entityContext() == nullptr)
        throw std::bad_alloc();
}

template <typename Sender, typename Action>
void Zorvan_desktopApplication::forwardToDispatcher(Sender* sender, void (Sender::*signal)(Action))
{
    // The application object is the context: signals from other threads are
    // queued to the GUI thread and dispatched there in arrival order.
    connect(sender, signal, this, [this](const Action& action) { dispatchSafely(actionDispatcher(), action); });
}

void Zorvan_desktopApplication::doReady()
{
    GuiApplication::doReady();
    // Set before the bus thread starts: setting a variable may move the
    // environment that thread reads.
    qputenv("QML_DISABLE_DISK_CACHE", "true");
    const bool withUserInterface = !flags().testFlag(velmoclient::GuiApplicationFlags::NoQmlUserInterface);
    if (withUserInterface)
        startSessionBusConnect();
    generateTranslation();

    translationService_ = std::make_unique<TranslationService>();
    connect(translationService_.get(), &TranslationService::languageChange, this,
            [this](const QString& language) { UpdateTranslation(language); });

    registerApiActions();

    qRegisterMetaType<ApplicationSettingsService::ApplicationSettingsChangedAction>(
        "ApplicationSettingsService::ApplicationSettingsChangedAction");
    qRegisterMetaType<ApplicationSettingsService::BridgeConnectionStringInvalidAction>(
        "ApplicationSettingsService::BridgeConnectionStringInvalidAction");
    settingsService_ = std::make_unique<ApplicationSettingsService>();
    forwardToDispatcher(settingsService_.get(), &ApplicationSettingsService::applicationSettingsChanged);
    forwardToDispatcher(settingsService_.get(), &ApplicationSettingsService::bridgeConnectionStringInvalid);

    qRegisterMetaType<UserDataService::ResourceSearchTermRemovedAction>("UserDataService::ResourceSearchTermRemovedAction");
    userDataService_ = std::make_unique<UserDataService>();
    forwardToDispatcher(userDataService_.get(), &UserDataService::resourceSearchTermRemoved);

    qRegisterMetaType<KDDockWidgetService::WorkspaceSettingsChangedAction>(
        "KDDockWidgetService::WorkspaceSettingsChangedAction");
    dockWidgetService_ = std::make_unique<KDDockWidgetService>();
    forwardToDispatcher(dockWidgetService_.get(), &KDDockWidgetService::workspaceSettingsChanged);

    registerActions();
    registerActionHandlers();
    registerEntityTypes();
    registerViewTypes();

    // The start documents (StartDocuments.qml: what the window's first
    // frame draws) compile in one request on the engine's loader thread
    // while the rest of the start runs here (the bridge connection's
    // handshake on its own thread, the graphics driver here); the start
    // waits for them before it makes the window and keeps them. The start
    // layout's editors come after the first frame (EditorDocuments.qml,
    // compiled by the main window while this thread waits). Nothing else is
    // ever compiled in the background: while the loader thread compiles,
    // this thread asks for no document the engine does not hold yet. In Qt
    // 6.4 such a request may first trim the engine's type cache (once it
    // holds 64 documents), which can drop a document the loader thread has
    // just compiled for another before handing it over;
    // the other is then compiled against whatever took its place ("Cannot
    // assign to non-existent property").
    if (withUserInterface) {
        // Before any window is made: each takes its turn to draw.
        if (QQuickWindow::sceneGraphBackend().isEmpty() && QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL)
            installEventFilter(&frameTurns_);
        // Text drawn from the platform's hinted glyphs, as desktop programs
        // draw it: sharper at the client's small pixel sizes, and each new
        // glyph costs a rasterisation rather than a distance field.
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
        registerStyleSingletons();
        // The system's font list is read while this thread waits on the
        // loader thread for the start imports; the window's first texts
        // would otherwise read it here, on the way to the first frame.
        std::thread fontList;
        try {
            fontList = std::thread([] { QFontDatabase::families(); });
        } catch (const std::system_error&) {
            // Without a thread the first texts read it as before.
        }
        loadStartImports(qmlEngine());
        if (fontList.joinable())
            fontList.join();
        startDocuments_ = std::make_unique<QQmlComponent>(qmlEngine(), QUrl(QString::fromLatin1(StartDocuments)),
                                                          QQmlComponent::Asynchronous);
    }

    dispatchSafely(actionDispatcher(), Application_Hook_InitalizeAction{});
    if (withUserInterface && loadGraphicsDriver())
        startRendererWarmUp();
    // The start-up singletons are also reachable by their aliases as names,
    // for documents that bind them directly rather than through a proxy.
    if (qmlContext() != nullptr) {
        for (const QString& alias : entityContext()->aliases())
            qmlContext()->setContextProperty(alias, entityContext()->entityByAlias(alias));
    }

    qInfo() << "Application Version: " << Version;

    QMetaObject::Connection startLayoutPending;
    if (withUserInterface) {
        QUrl helpPath;
        QDir folder(QCoreApplication::applicationDirPath());
        const QString product = QSysInfo::productType();
        if (product == QLatin1String("windows")) {
            helpPath = QUrl::fromLocalFile(folder.path() + QStringLiteral("/help/en-US/"));
        } else if (product == QLatin1String("macos")) {
            folder.cdUp();
            helpPath = QUrl::fromLocalFile(folder.path() + QStringLiteral("/Resources/help/en-US/"));
        }
        qmlContext()->setContextProperty(QStringLiteral("helpPath"), helpPath);
        qmlContext()->setContextProperty(QStringLiteral("mainWindowSupport"), new MainWindowSupport(this));

        // Waits here, handling no event, until the start documents are
        // compiled; the engine is loading them already, so this asks it for
        // nothing new.
        const QQmlComponent compiled(qmlEngine(), QUrl(QString::fromLatin1(StartDocuments)));
        if (compiled.isError())
            qWarning() << "Start documents not compiled:" << compiled.errorString();
        finishSessionBusConnect();
        qmlEngine()->load(QUrl(QString::fromLatin1(MainWindowDocument)));
        // The document's window is the engine's root object, not its first child.
        const QList<QObject*> roots = qmlEngine()->rootObjects();
        if (roots.isEmpty()) {
            qWarning() << "Main window document did not load";
        } else {
            qmlContext()->setContextProperty(QStringLiteral("window"), roots.first());
            qInfo() << "Main window loaded";
            watchMainWindow(qobject_cast<QQuickWindow*>(roots.first()));
            // The window places its start layout once its first frame is
            // shown; the start-up workspace is restored over it then.
            startLayoutPending = connect(roots.first(), SIGNAL(startLayoutPlaced()), this, SLOT(restoreStartupLayout()));
        }
    }
    // Done before the window's render thread makes its context (it does once
    // the window is exposed, in the event loop): the software driver checks a
    // texture's use in every context of the process, reading the others'
    // draw lists without their locks, and two contexts drawing at once can
    // crash it. The warm-up has ended by now in a start.
    finishRendererWarmUp();

    connect(this, &QCoreApplication::aboutToQuit, this,
            [this] { dispatchSafely(actionDispatcher(), Application_Hook_ShutdownAction{}); }, Qt::DirectConnection);

    if (!startLayoutPending)
        restoreStartupLayout();
}

void Zorvan_desktopApplication::restoreStartupLayout()
{
    const QString layout = settingsService_->GetStartupLayout();
    if (!layout.isEmpty()) {
        const QString path = dockWidgetService_->GetLayoutFilePath() + layout + QStringLiteral(".json");
        if (QFileInfo::exists(path)) {
            if (dockWidgetService_->LoadLayout(layout)) {
                qInfo() << "Start-up layout restored:" << layout;
            } else {
                qWarning() << "Start-up layout not restored:" << layout;
                // Said as a layout chosen from the menu is: the window names it.
                if (auto* vs = entityContext()->getByAlias<VisualStateModel>(QStringLiteral("vsModel"))) {
                    vs->setWorkspaceNameError(layout);
                    vs->setIsWorkspacesErrorDialogVisible(true);
                }
            }
        }
    }
}

void Zorvan_desktopApplication::startRendererWarmUp()
{
    // The surface is made here: only the GUI thread may make one.
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(QSurfaceFormat::defaultFormat());
    surface->create();
    // Only a native offscreen surface: where the platform has none, Qt makes
    // a hidden window instead, which would be the start's first window.
    if (!surface->isValid() || surface->handle() == nullptr)
        return;
    try {
        rendererWarmUp_ = std::thread(warmUpRenderer, surface.get());
    } catch (const std::system_error&) {
        // Without a thread the first frame sets the driver up as before.
        return;
    }
    warmUpSurface_ = std::move(surface);
}

void Zorvan_desktopApplication::finishRendererWarmUp()
{
    if (rendererWarmUp_.joinable())
        rendererWarmUp_.join();
    warmUpSurface_.reset();
}

void Zorvan_desktopApplication::startSessionBusConnect()
{
// Not in the sanitizer builds: the bus library starts its helper by a fork
// from its own thread, and the child allocates before it runs the helper.
// Under the thread sanitizer that child waited forever on a lock of the
// sanitizer's own that another thread held at the fork (one run of a test
// in 40, with the GUI thread busy beside the fork). There the bridge connects
// while the GUI thread waits, as it did. The fork is made from Qt's bus
// thread all the same, so the sanitizer's test preset names a bus that is
// not there: the library then starts no helper.
#if defined(ORVEL_HAVE_QTDBUS) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The platforms whose accessibility bridge talks over the session bus.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    // The bridge connects when the window's first item is made, and the GUI
    // thread waits there; where no bus address is set, the bus library first
    // runs a helper program to look for a bus (about 8 ms of a start on two
    // cores). Connected here, beside the start, the bridge finds the
    // process's connection made, whether it reached a bus or not.
    try {
        sessionBusConnect_ = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error&) {
        // Without a thread the bridge connects as before.
    }
#endif
}

void Zorvan_desktopApplication::finishSessionBusConnect()
{
    if (sessionBusConnect_.joinable())
        sessionBusConnect_.join();
}

void Zorvan_desktopApplication::watchMainWindow(QQuickWindow* window)
{
    if (window == nullptr)
        return;
    // frameSwapped comes from the render thread: several frames may be queued
    // before the first call runs here, so the flag, not the disconnect, makes
    // this run once.
    auto shown = std::make_shared<QMetaObject::Connection>();
    auto done = std::make_shared<bool>(false);
    *shown = connect(window, &QQuickWindow::frameSwapped, this, [this, window, shown, done] {
        if (*done)
            return;
        *done = true;
        disconnect(*shown);
        qInfo() << "Main window shown";
        // A picture of the window for review, when asked for by the environment.
        const QString path = qEnvironmentVariable("ZORVAN_SCREENSHOT");
        if (path.isEmpty())
            return;
        QTimer::singleShot(1000, window, [window, path] {
            if (MainWindowSupport::grabToFile(window, path))
                qInfo() << "Screenshot written:" << path;
        });
    });
}

void Zorvan_desktopApplication::generateTranslation()
{
    QStringList languages = QSettings().value(QStringLiteral("AppleLanguages")).toStringList();
    // Only one platform keeps that list; elsewhere the locale's own list serves.
    if (languages.isEmpty())
        languages = QLocale::system().uiLanguages();
    const QString code = languages.isEmpty() ? QString() : languages.first().left(2);

    translator_ = std::make_unique<QTranslator>();
    if (code.contains(QLatin1String("en")))
        return;
    if (!translator_->load(QStringLiteral(":/zorvan_") + code))
        qDebug() << "Unable to load translations";
    if (!QCoreApplication::installTranslator(translator_.get()))
        qDebug() << "Unable to install QTranslator instance";
}

void Zorvan_desktopApplication::UpdateTranslation(QString language)
{
    if (!translator_)
        translator_ = std::make_unique<QTranslator>();
    if (!translator_->isEmpty())
        QCoreApplication::removeTranslator(translator_.get());
    if (!translator_->load(QStringLiteral(":/i18n/zorvan_") + language))
        qDebug() << "Unable to load translations";
    QCoreApplication::installTranslator(translator_.get());
    qmlEngine()->retranslate();
}

void Zorvan_desktopApplication::registerApiActions()
{
    qRegisterMetaType<BrimbleApiClient::BridgeConnectionStatusChangedAction>("BrimbleApiClient::BridgeConnectionStatusChangedAction");
    qRegisterMetaType<BrimbleApiClient::MessageResponseAction>("BrimbleApiClient::MessageResponseAction");
    qRegisterMetaType<BrimbleApiClient::EndpointInformationResponseAction>("BrimbleApiClient::EndpointInformationResponseAction");
    qRegisterMetaType<BrimbleApiClient::NetworkAdpaterListResponseAction>("BrimbleApiClient::NetworkAdpaterListResponseAction");
    qRegisterMetaType<BrimbleApiClient::IntercomListResponseAction>("BrimbleApiClient::IntercomListResponseAction");
    qRegisterMetaType<BrimbleApiClient::IntercomLoginResponseAction>("BrimbleApiClient::IntercomLoginResponseAction");
    qRegisterMetaType<BrimbleApiClient::UsernameAuthorizationResponseAction>("BrimbleApiClient::UsernameAuthorizationResponseAction");
    qRegisterMetaType<BrimbleApiClient::IntercomConnectResponseAction>("BrimbleApiClient::IntercomConnectResponseAction");
    qRegisterMetaType<BrimbleApiClient::IntercomConnectionStatusChangedAction>("BrimbleApiClient::IntercomConnectionStatusChangedAction");
    qRegisterMetaType<BrimbleApiClient::KeyAssignmentResourceListResponseAction>("BrimbleApiClient::KeyAssignmentResourceListResponseAction");
    qRegisterMetaType<BrimbleApiClient::MatrixListResponseAction>("BrimbleApiClient::MatrixListResponseAction");
    qRegisterMetaType<BrimbleApiClient::PortUpdateAction>("BrimbleApiClient::PortUpdateAction");
    qRegisterMetaType<BrimbleApiClient::MatrixResourceUpdateAction>("BrimbleApiClient::MatrixResourceUpdateAction");
    qRegisterMetaType<BrimbleApiClient::PortResponseAction>("BrimbleApiClient::PortResponseAction");
    qRegisterMetaType<BrimbleApiClient::KeyPanelResponseAction>("BrimbleApiClient::KeyPanelResponseAction");
    qRegisterMetaType<BrimbleApiClient::SetupPageResponseAction>("BrimbleApiClient::SetupPageResponseAction");
    qRegisterMetaType<BrimbleApiClient::KeyPanelUpdateAction>("BrimbleApiClient::KeyPanelUpdateAction");
    qRegisterMetaType<BrimbleApiClient::KeyUpdateAction>("BrimbleApiClient::KeyUpdateAction");
    qRegisterMetaType<BrimbleApiClient::ResourceUpdateAction>("BrimbleApiClient::ResourceUpdateAction");
    qRegisterMetaType<BrimbleApiClient::ChangeResponseAction>("BrimbleApiClient::ChangeResponseAction");
    qRegisterMetaType<BrimbleApiClient::KeyChangeResponseAction>("BrimbleApiClient::KeyChangeResponseAction");
    qRegisterMetaType<BrimbleApiClient::PortChangeResponseAction>("BrimbleApiClient::PortChangeResponseAction");
    qRegisterMetaType<BrimbleApiClient::SpecialListResponseAction>("BrimbleApiClient::SpecialListResponseAction");
    qRegisterMetaType<BrimbleApiClient::SpecialListUpdateAction>("BrimbleApiClient::SpecialListUpdateAction");

    apiClient_ = std::make_unique<BrimbleApiClient>();
    BrimbleApiClient* client = apiClient_.get();
    forwardToDispatcher(client, &BrimbleApiClient::bridgeConnectionStatusChanged);
    forwardToDispatcher(client, &BrimbleApiClient::networkAdapterListReceived);
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action) forwardToDispatcher(client, &BrimbleApiClient::signal);
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
}

void Zorvan_desktopApplication::registerActions()
{
    velmoclient::ActionDispatcher* dispatcher = actionDispatcher();
#define ORVEL_QML_ACTIONS(name, Class) GuiApplication::registerActionsForQml<Class>(QStringLiteral(name), dispatcher);
#include "app/QmlActionObjects.def"
#undef ORVEL_QML_ACTIONS
}

void Zorvan_desktopApplication::registerActionHandlers()
{
    ActionHandlerContext context;
    context.entityContext = entityContext();
    context.actionDispatcher = actionDispatcher();
    context.apiClient = apiClient_.get();
    context.translationService = translationService_.get();
    context.applicationSettingsService = settingsService_.get();
    context.userDataService = userDataService_.get();
    context.dockWidgetService = dockWidgetService_.get();
#define ORVEL_ACTION_HANDLER(Class) GuiApplication::registerActionHandler<Class>(context);
#include "app/ActionHandlers.def"
#undef ORVEL_ACTION_HANDLER
}

} // namespace zorvan_desktopclient
