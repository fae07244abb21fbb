// The singletons the start-up builds, seen as QML sees them: proxies bound by
// alias show the start values and follow each change once.
#include "handlers/application/StartupEntities.h"

#include "AllEntities.h"
#include "EntityProxies.h"
#include "app/QmlRegistration.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

using namespace zorvan_desktopclient;

namespace {

void registerEntityTypes()
{
    // SetUp() runs for each test, but QML type registrations belong to the whole process, so they
    // are made only once.
    static bool done = false;
    if (done)
        return;
    done = true;
// The included list names each entity through one of these two macros, which turn every entry into
// a registration call. Both are undefined afterwards so that another include of the list can give
// them other meanings.
#define ORVEL_QML_ENTITY(Class) qmlRegisterEntity<Class>();
#define ORVEL_QML_ENTITY_UNCREATABLE(Class) qmlRegisterEntityUncreatable<Class>();
#include "EntityRegistrations.inc"
#undef ORVEL_QML_ENTITY
#undef ORVEL_QML_ENTITY_UNCREATABLE
}

class StartupEntities : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerEntityTypes();
        // The order matters: the types must be registered and the context filled and made known to
        // the engine's root context before load() creates proxies, which look up their entity by
        // alias.
        createStartupEntities(context);
        velmoclient::QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context);
        // Warnings are collected while QML runs and judged in TearDown(), so a binding error fails
        // the test even when the values it checks are right.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& e : list)
                warnings.push_back(e.toString().toStdString());
        });
    }
    // The message part is evaluated only when the expectation fails, so front() is never called on
    // an empty list.
    void TearDown() override { EXPECT_TRUE(warnings.empty()) << warnings.front(); }

    // Puts the imports in front of the body and creates the object. The caller owns the result,
    // which is null after a compile or creation error; the failure then carries the component's
    // error text, and callers should assert before reading properties.
    std::unique_ptr<QObject> load(const QByteArray& body)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport App.Entity 1.0\n" + body, QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // Declared before the engine and therefore destroyed after it, since the engine's root context
    // was registered with this object's address.
    velmoclient::EntityContext context;
    QQmlEngine engine;
    std::vector<std::string> warnings;
};

TEST_F(StartupEntities, EveryAliasNamesAnEntityOfItsType)
{
    const std::vector<std::pair<const char*, const char*>> aliases = {
        {"appState", "ApplicationState"}, {"plEditorViewModel", "PartyLineEditorViewModel"},
        {"slEditorViewModel", "SpecialListEditorViewModel"}, {"ifbEditorViewModel", "IFBEditorViewModel"},
        {"ifbslEditorViewModel", "IFBSpecialListEditorViewModel"},
        {"assignmentGroupEditorViewModel", "AssignmentGroupEditorViewModel"},
        {"nameEditorViewModel", "NameEditorViewModel"}, {"intercomFrameVm", "IntercomFrameViewModel"},
        {"intercomFrameSetupVm", "IntercomFrameSetupViewModel"}, {"applicationSettings", "ApplicationSettings"},
        {"vsModel", "VisualStateModel"}, {"appModel", "ApplicationModel"}, {"activeIntercom", "IntercomDevice"},
        {"alphaChangeVm", "AlphaChangeViewModel"}, {"currentUser", "UserModel"},
        {"imSearchOptionModel", "SearchOptionModel"}, {"advSearchOptionModel", "SearchOptionModel"},
        {"imResourceFilterModel", "ResourceFilterModel"}, {"advResourceFilterModel", "ResourceFilterModel"},
        {"imResourceMatrixModel", "MatrixFilterModel"}, {"advMatrixFilterModel", "MatrixFilterModel"},
        {"intercomConfigurationModel", "IntercomConfigurationModel"}, {"intercomColors", "IntercomColors"},
        {"frameLicenseVm", "FrameLicenseViewModel"}, {"specialAssignmentKeyChangeVm", "SpecialAssignmentKeyChangeViewModel"},
        {"workspaceSettings", "WorkspaceSettings"}, {"fileModeModel", "FileModeModel"},
        {"mergeFileChangeModel", "MergeFileChangeModel"}};
    // Pins the size of the list itself, so an entry lost while editing is noticed. A new start-up
    // alias needs an entry above and a higher number here.
    ASSERT_EQ(aliases.size(), 28u);
    std::set<QUuid> ids;
    for (const auto& [alias, type] : aliases) {
        velmoclient::Entity* entity = context.entityByAlias(QString::fromLatin1(alias));
        ASSERT_NE(entity, nullptr) << alias;
        EXPECT_EQ(qmlTypeNameOf(entity->metaObject()->className()), QByteArray(type)) << alias;
        // insert() reports false for an id already seen. Several aliases share a type, such as
        // imSearchOptionModel and advSearchOptionModel, and must still name separate entities.
        EXPECT_TRUE(ids.insert(entity->getId()).second) << alias;
    }
    auto* state = context.getByAlias<ApplicationState>(QStringLiteral("appState"));
    EXPECT_EQ(state->propertyEditorVms()->count(), 1);
    EXPECT_EQ(state->nameEditorVms()->count(), 1);
    // The predicate accepts anything, so this asks only whether the context holds some property
    // editor view model.
    EXPECT_NE(context.find<PropertyEditorViewModel>([](const PropertyEditorViewModel*) { return true; }), nullptr);
    // The state's own references are private instances, not the singletons.
    EXPECT_NE(state->applicationModelId(), context.entityByAlias(QStringLiteral("appModel"))->getId());
}

TEST_F(StartupEntities, AvailableIntercomsShowByNameThenAddress)
{
    auto* state = context.getByAlias<ApplicationState>(QStringLiteral("appState"));
    // The devices are added out of order and two share the name "A", so both sort keys are used.
    // The comparison is case-sensitive: "a" comes after "B", and the two "A" devices are ordered
    // by address, the one ending in 2 before the one ending in 9.
    for (const auto& [name, address] : std::vector<std::pair<QString, QString>>{
             {"B", "10.0.0.1"}, {"A", "10.0.0.9"}, {"A", "10.0.0.2"}, {"a", "10.0.0.3"}}) {
        auto device = IntercomDevice::build();
        device->setDeviceName(name);
        device->setConnectionString(address);
        state->availableIntercoms()->append(device);
    }
    // Sorting shows in the visible rows only after a rebuild; this runs it at once instead of
    // waiting for the event loop.
    state->availableIntercoms()->updateSync();
    QStringList shown;
    for (int i = 0; i < state->availableIntercoms()->count(); ++i)
        shown << state->availableIntercoms()->getVisible(i)->connectionString();
    EXPECT_EQ(shown, QStringList({"10.0.0.2", "10.0.0.9", "10.0.0.1", "10.0.0.3"}));
}

TEST_F(StartupEntities, ProxiesBoundByAliasSeeStartValuesAndEachChangeOnce)
{
    // The fallback -1 tells a missing list from an empty one, which gives 0. The "nobody" proxy
    // has an alias that matches no entity: its string property must read as empty, and TearDown()
    // makes sure that this raises no QML warning.
    auto object = load("QtObject {\n"
                       "  property var app: RApplicationModelProxy { entityAlias: \"appModel\" }\n"
                       "  property var vs: RVisualStateModelProxy { entityAlias: \"vsModel\" }\n"
                       "  property var state: RApplicationStateProxy { entityAlias: \"appState\" }\n"
                       "  property var nobody: RApplicationModelProxy { entityAlias: \"noSuchAlias\" }\n"
                       "  property string version: app.zorvanVersionString\n"
                       "  property string bridge: app.bridgeVersionString\n"
                       "  property int status: app.intercomConnectionStatus\n"
                       "  property int pending: app.pendingChangesCount\n"
                       "  property int intercoms: state.availableIntercoms ? state.availableIntercoms.count : -1\n"
                       "  property string unbound: nobody.zorvanVersionString\n"
                       "}\n");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("version").toString(), "1.3.0");
    EXPECT_EQ(object->property("bridge").toString(), "n/a");
    EXPECT_EQ(object->property("status").toInt(), IntercomConnectionState::UNKNOWN);
    EXPECT_EQ(object->property("intercoms").toInt(), 0);
    EXPECT_EQ(object->property("unbound").toString(), "");

    auto* model = context.getByAlias<ApplicationModel>(QStringLiteral("appModel"));
    QObject* proxy = object->property("app").value<QObject*>();
    // The proxy is known here only as a QObject, so the signal is named by its text signature,
    // which must match the proxy's declaration exactly.
    QSignalSpy pending(proxy, SIGNAL(pendingChangesCountChanged(int)));
    model->setPendingChangesCount(4);
    // The repeated value must not be announced again: the proxy emits once for the two calls, and
    // the binding in QML ends at 4.
    model->setPendingChangesCount(4);
    EXPECT_EQ(pending.count(), 1);
    EXPECT_EQ(object->property("pending").toInt(), 4);
}

} // namespace
