/*
 * Runs the application's life around the Qt event loop. preExec builds the entity context, then
 * the dispatcher, then the client that is given the dispatcher, publishes the registry to QML and
 * starts event sources and client; postExec stops and destroys in the opposite direction.
 * Handlers, action objects and event sources are held by shared pointers here, because the
 * dispatcher and the QML context only get raw ones.
 */
#include "velmoclient/GuiApplication.h"

#include "velmoclient/DravikClient.h"
#include "velmoclient/DravikZmqTransport.h"
#include "velmoclient/EntityContext.h"
#include "velmoclient/EntityContextFactory.h"
#include "velmoclient/EventSource.h"
#include "velmoclient/QmlEntityProxy.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <exception>

namespace velmoclient {

GuiApplication::GuiApplication(int& argc, char** argv)
    : QGuiApplication(argc, argv)
{
    factory_ = new EntityContextFactory(this);
    engine_ = new QQmlApplicationEngine();
}

GuiApplication::~GuiApplication()
{
    // The client goes first because it was handed raw pointers to the transport and the
    // dispatcher. After a normal exec, client, dispatcher and context are already gone and their
    // steps do nothing.
    client_.reset();
    transport_.reset();
    eventSources_.clear();
    actionObjects_.clear();
    handlers_.clear();
    delete engine_;
    engine_ = nullptr;
    delete dispatcher_;
    dispatcher_ = nullptr;
    delete context_;
    context_ = nullptr;
    delete factory_;
    factory_ = nullptr;
}

void GuiApplication::setEntityContextFactory(EntityContextFactory* factory)
{
    // Without this check, setting the current factory again would delete it while factory_ still
    // points to it.
    if (factory == factory_)
        return;
    EntityContextFactory* old = factory_;
    factory_ = factory;
    delete old;
}

EntityContext* GuiApplication::entityContext() const
{
    return context_;
}

DravikClient* GuiApplication::dravikClient() const
{
    return client_.data();
}

ActionDispatcher* GuiApplication::actionDispatcher() const
{
    return dispatcher_;
}

void GuiApplication::registerActionHandler(QSharedPointer<ActionHandlerBase> handler)
{
    ActionDispatcher* dispatcher = actionDispatcher();
    if (!dispatcher) {
        qWarning() << "GuiApplication: action handler registered while no action dispatcher exists; ignored";
        return;
    }
    handlers_.insert(handler);
    dispatcher->registerHandler(handler.data());
}

void GuiApplication::registerActionsForQml(const QString& name, QSharedPointer<QObject> object)
{
    // setContextProperty takes no ownership of the object, so this entry is what keeps it alive
    // for QML.
    actionObjects_.insert(object);
    if (QQmlContext* context = qmlContext())
        context->setContextProperty(name, object.data());
}

void GuiApplication::registerEventSource(QSharedPointer<EventSource> source)
{
    eventSources_.insert(source);
}

void GuiApplication::loadQml(const QUrl& url)
{
    engine_->load(url);
}

void GuiApplication::loadQml(const QString& path)
{
    engine_->load(path);
}

void GuiApplication::setDravikEndpoint(const QString& endpoint)
{
    transport_ = dravikCreateZmqTransport(endpoint);
    if (client_)
        client_->setTransport(transport_.data());
}

QQmlContext* GuiApplication::qmlContext() const
{
    return engine_ ? engine_->rootContext() : nullptr;
}

// Hides the static QGuiApplication::exec, which is not virtual: a call through the base class
// would run the loop without preExec and postExec.
int GuiApplication::exec()
{
    preExec();
    const int exitCode = QGuiApplication::exec();
    return postExec(exitCode);
}

void GuiApplication::preExec()
{
    doPreInitialized();
    createEntityContext();
    doEntityContextInitialized();
    createActionDispatcher();
    doActionDispatcherInitialized();
    createDravikClient();
    doDravikClientInitialized();
    // A proxy looks this property up once, when its component completes, so documents with entity
    // proxies must not be loaded in a hook before this step.
    QmlEntityProxy::registerEntityProvider(qmlContext(), context_);
    doPreReady();
    startEventSources();
    if (client_)
        client_->start();
    doReady();
}

int GuiApplication::postExec(int exitCode)
{
    // The client stops before the event sources, the reverse of the start, and is destroyed before
    // the dispatcher it points to.
    if (client_)
        client_->stop();
    stopEventSources();
    client_.reset();
    delete dispatcher_;
    dispatcher_ = nullptr;
    delete context_;
    context_ = nullptr;
    return exitCode;
}

void GuiApplication::createEntityContext()
{
    try {
        EntityContext* created = factory_->create(this);
        delete context_;
        context_ = created;
    } catch (...) {
        // qFatal ends the process, so the steps after this one can count on a context.
        qFatal("Failed to create entity context");
    }
}

void GuiApplication::createActionDispatcher()
{
    try {
        auto* created = new ActionDispatcher(this);
        delete dispatcher_;
        dispatcher_ = created;
    } catch (...) {
        qFatal("Failed to create action dispatcher");
    }
}

void GuiApplication::createDravikClient()
{
    // client_ then stays null, which is why start, stop and setDravikEndpoint test it first.
    if (options.testFlag(GuiApplicationFlags::NoDravikClient))
        return;
    try {
        client_ = QSharedPointer<DravikClient>::create(actionDispatcher(), nullptr);
        // An endpoint set before start-up has only been stored, so it reaches the client here.
        if (transport_)
            client_->setTransport(transport_.data());
    } catch (...) {
        qFatal("Failed to create dravik client");
    }
}

void GuiApplication::startEventSources()
{
    for (const auto& source : std::as_const(eventSources_))
        source->start();
}

void GuiApplication::stopEventSources()
{
    for (const auto& source : std::as_const(eventSources_))
        source->stop();
}

} // namespace velmoclient
