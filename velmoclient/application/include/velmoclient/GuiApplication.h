#pragma once

#include <velmoclient/ActionDispatcher.h>

#include <QFlags>
#include <QGuiApplication>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <type_traits>

class QQmlApplicationEngine;
class QQmlContext;

namespace velmoclient {

class DravikClient;
class DravikTransport;
class EntityContext;
class EntityContextFactory;
class EventSource;

namespace GuiApplicationFlags {
enum Option {
    NoDravikClient = 1,       // start-up makes no request/notification client
    NoQmlUserInterface = 2,   // for derived applications; the frame ignores it
};
Q_DECLARE_FLAGS(Options, Option)
} // namespace GuiApplicationFlags

// Application base of a client program: owns the QML engine, the entity
// registry with its factory, the action dispatcher and the
// request/notification client, and runs a fixed start-up and shut-down
// sequence around the event loop with an overridable hook after each step.
class GuiApplication : public QGuiApplication {
    Q_OBJECT

public:
    GuiApplication(int& argc, char** argv);
    ~GuiApplication() override;

    // Takes ownership; start-up uses the factory stored when preExec runs.
    void setEntityContextFactory(EntityContextFactory* factory);

    virtual EntityContext* entityContext() const;
    virtual DravikClient* dravikClient() const;
    virtual ActionDispatcher* actionDispatcher() const;

    // Valid while the dispatcher exists (from doActionDispatcherInitialized
    // until postExec); outside that window the call is refused with a warning.
    virtual void registerActionHandler(QSharedPointer<ActionHandlerBase> handler);
    // Publishes the object to QML under that root-context name and keeps it alive.
    virtual void registerActionsForQml(const QString& name, QSharedPointer<QObject> object);
    void registerEventSource(QSharedPointer<EventSource> source);

    // Makes a T from the arguments, without QObject parent, and publishes it
    // to QML under that name.
    template <typename T, typename... Args>
    void registerActionsForQml(const QString& name, Args... args);
    // Makes an H from the arguments and registers it as an action handler.
    template <typename H, typename... Args>
    void registerActionHandler(Args... args);

    void loadQml(const QUrl& url);
    void loadQml(const QString& path);

    // A transport for the endpoint; set it before preExec starts the client.
    void setDravikEndpoint(const QString& endpoint);

    QQmlApplicationEngine* qmlEngine() const { return engine_; }
    QQmlContext* qmlContext() const;

    // preExec, the event loop, then postExec with the loop's exit code.
    int exec();

    virtual GuiApplicationFlags::Options flags() const { return options; }

protected:
    virtual void preExec();
    virtual int postExec(int exitCode);

    virtual void doPreInitialized() {}
    virtual void doEntityContextInitialized() {}
    virtual void doActionDispatcherInitialized() {}
    virtual void doDravikClientInitialized() {}
    virtual void doPreReady() {}
    virtual void doReady() {}

    void createEntityContext();
    void createActionDispatcher();
    void createDravikClient();
    void startEventSources();
    void stopEventSources();

    // Derived applications set options in their constructor.
    GuiApplicationFlags::Options options;

private:
    EntityContextFactory* factory_ = nullptr;
    EntityContext* context_ = nullptr;
    ActionDispatcher* dispatcher_ = nullptr;
    QQmlApplicationEngine* engine_ = nullptr;
    QSet<QSharedPointer<ActionHandlerBase>> handlers_;
    QSet<QSharedPointer<QObject>> actionObjects_;
    QSet<QSharedPointer<EventSource>> eventSources_;
    QSharedPointer<DravikTransport> transport_;
    QSharedPointer<DravikClient> client_;
};

template <typename T, typename... Args>
void GuiApplication::registerActionsForQml(const QString& name, Args... args)
{
    QSharedPointer<T> object;
    if constexpr (std::is_constructible_v<T, Args..., QObject*>)
        object = QSharedPointer<T>::create(args..., nullptr);
    else
        object = QSharedPointer<T>::create(args...);
    registerActionsForQml(name, qSharedPointerCast<QObject>(object));
}

template <typename H, typename... Args>
void GuiApplication::registerActionHandler(Args... args)
{
    QSharedPointer<ActionHandlerBase> handler = QSharedPointer<H>::create(args...);
    registerActionHandler(handler);
}

} // namespace velmoclient

Q_DECLARE_OPERATORS_FOR_FLAGS(velmoclient::GuiApplicationFlags::Options)
