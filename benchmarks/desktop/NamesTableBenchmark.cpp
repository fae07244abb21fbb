// Component benchmarks of the names table, in process and offscreen: a
// 2,400-port intercom with its lists filled (4,700 names of every resource
// type, of which the table shows the 2,400 ports), the table document opened
// until its first frame is drawn (target 500 ms), and the search proxies alone. What a user waits for at a keystroke
// (key press to the frame on a display) is desktop_names_filter_benchmark's.
//
// The table is not laid out with forceLayout(): called while the row count
// differs from the one the view last laid out, it rebuilds the table from
// scratch and makes every cell anew, which the program never does.

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "api/ReconnectTimer.h"
#include "app/QmlRegistration.h"
#include "app/RegisteredTypes.h"
#include "handlers/nameseditor/NameEditorActionHandler.h"
#include "handlers/application/StartupEntities.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>
#include <velmoclient/QmlEntityProxy.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

// A reconnect timer that never ticks: the table's answers are made here, and
// the client never tries a bridge.
class NoReconnect : public ReconnectTimer {
public:
    void start(std::chrono::milliseconds, std::function<void()>) override {}
};

void registerTypes()
{
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Colors.qml")), "App.Colors", 1, 0, "Colors");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Fonts.qml")), "App.Fonts", 1, 0, "Fonts");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Style.qml")), "App.Style", 1, 0, "Style");
#define ORVEL_QML_ENTITY(Class) qmlRegisterEntity<Class>();
#define ORVEL_QML_ENTITY_UNCREATABLE(Class) qmlRegisterEntityUncreatable<Class>();
#include "app/QmlEntityTypes.def"
#undef ORVEL_QML_ENTITY
#undef ORVEL_QML_ENTITY_UNCREATABLE
#define ORVEL_QML_VIEW_TYPE(module, name, Class) qmlRegisterType<Class>(module, 1, 0, name);
#include "app/QmlViewTypes.def"
#undef ORVEL_QML_VIEW_TYPE
}

// The registry of a connected 2,400-port intercom, rows built as the resource
// list handling builds them, with the names editor's handler on a dispatcher.
class LargeNamesTable {
public:
    LargeNamesTable()
    {
        createStartupEntities(context);
        auto* intercom = context.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
        intercom->setIsUnicodeSupported(true);
        intercom->setIsInputAlphaEnabled(true);
        intercom->setUsesSecondaryDescriptions(true);
        intercom->setIsTrunkingActive(true);
        intercom->setIntercomType(static_cast<IntercomDeviceType::Type>(10));
        const std::pair<int, int> counts[] = {{0, 2400}, {1, 500}, {2, 400}, {3, 400}, {4, 200},
                                              {5, 200}, {9, 200}, {13, 200}, {14, 200}};
        auto* rows = context.getByAlias<ApplicationState>(QStringLiteral("appState"))->nameModels();
        for (const auto& [type, count] : counts) {
            for (int number = 1; number <= count; ++number) {
                const QString n = QString::number(number);
                auto resource = context.build<KeyAssignmentResource>();
                resource->setRole(type);
                resource->setKeyAssignmentIndex(number);
                resource->setAlpha_4(QStringLiteral("P") + n.left(3));
                resource->setAlpha_6(QStringLiteral("PRT") + n.left(3));
                resource->setAlpha_8(QStringLiteral("PORT") + n);
                resource->setAlpha_8U(QStringLiteral("Pört ") + n);
                resource->setTrunkedAlpha_8(QStringLiteral("TRK") + n);
                resource->setDescription(QStringLiteral("Description of ") + n);
                resource->setDescriptionEx(QStringLiteral("Enhanced description ") + n);
                resource->setIsScrollLocalSet(number % 2 == 0);
                auto item = context.build<IntercomManagerItemViewModel>();
                item->setKeyAssignmentResource(resource);
                if (type == 0) {
                    auto input = context.build<InputAlphaResource>();
                    input->setKeyAssignmentIndex(number);
                    input->setAlpha_8(QStringLiteral("IN") + n);
                    item->setInputAlphaResource(input);
                }
                auto row = context.build<NameModel>();
                row->setIntercomManagerItemViewModel(item);
                rows->append(row);
            }
        }
        rows->updateSync();

        ActionHandlerContext handlerContext;
        handlerContext.entityContext = &context;
        handlerContext.actionDispatcher = &dispatcher;
        handlerContext.apiClient = &api;
        handler = std::make_unique<NameEditorActionHandler>(handlerContext);
        dispatcher.registerHandler(handler.get());
        actions = std::make_unique<NameEditorActions>(&dispatcher);
        propertyActions = std::make_unique<PropertyEditorActions>(&dispatcher);
    }

    NameEditorViewModel* viewModel() const
    {
        return context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    BrimbleApiClient api{std::make_unique<NoReconnect>()};
    std::unique_ptr<NameEditorActionHandler> handler;
    std::unique_ptr<NameEditorActions> actions;
    std::unique_ptr<PropertyEditorActions> propertyActions;
};

LargeNamesTable& table()
{
    static LargeNamesTable instance;
    return instance;
}

// The table document in a window, drawn once.
struct OpenTable {
    explicit OpenTable(LargeNamesTable& names)
    {
        engine.rootContext()->setContextProperty(QStringLiteral("nameEditorActions"), names.actions.get());
        engine.rootContext()->setContextProperty(QStringLiteral("propertyEditorActions"), names.propertyActions.get());
        engine.rootContext()->setContextProperty(QStringLiteral("nameEditorVm"), names.viewModel());
        velmoclient::QmlEntityProxy::registerEntityProvider(engine.rootContext(), &names.context);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport \"qrc:/qml/nameseditor\"\n"
                          "ApplicationWindow { width: 1280; height: 800; visible: true\n"
                          "  NameEditorTableView { objectName: 'doc'; anchors.fill: parent; viewModel: nameEditorVm;"
                          " areUnicodeNamesAvailable: true; areInputNamesAvailable: true; areTrunkedNamesAvailable: true;"
                          " showSecondaryDescriptions: true }\n}\n",
                          QUrl(QStringLiteral("qrc:/bench/NamesTable.qml")));
        root.reset(component.create());
        window = qobject_cast<QQuickWindow*>(root.get());
        if (window == nullptr) {
            qWarning() << component.errorString();
            return;
        }
        // The first frame: polish, layout and the scene graph of the rows in view.
        window->grabWindow();
        tableItem = root->findChild<QQuickItem*>(QStringLiteral("nameTable"));
    }

    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    QQuickItem* tableItem = nullptr;
};

void BM_OpenNamesTable(benchmark::State& state)
{
    LargeNamesTable& names = table();
    names.viewModel()->setSearchText(QString());
    for (auto _ : state) {
        OpenTable open(names);
        if (open.window == nullptr || open.tableItem == nullptr) {
            state.SkipWithError("the table document did not load");
            break;
        }
        state.PauseTiming();
        // The table holds the rows in view; its model counts the search's rows.
        QObject* rowWindow = open.tableItem->property("model").value<QObject*>();
        state.counters["rows"] = rowWindow ? rowWindow->property("sourceRowCount").toInt() : -1;
        open.root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNamesTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// The proxy chain alone, without the document: what the view layer's filter costs.
void BM_SearchProxiesOnly(benchmark::State& state)
{
    LargeNamesTable& names = table();
    auto* rows = names.context.getByAlias<ApplicationState>(QStringLiteral("appState"))->nameModels();
    NameDuplicateFilterProxyModel duplicates;
    duplicates.setSourceModel(rows);
    NameResourceTypeFilterProxyModel types;
    types.setSourceModel(&duplicates);
    types.setIsFilterActive(true);
    types.setTargetResourceType(0);
    NameSearchProxyModel search;
    search.setSourceModel(&types);
    search.setMinSearchLength(2);
    search.setSearchByPortNumber(true);
    search.setIs4CharNamesEnabled(true);
    search.setIs6CharNamesEnabled(true);
    search.setIs8CharNamesEnabled(true);
    search.setIsUnicodeNamesEnabled(true);
    search.setIsDescriptionSearchEnabled(true);
    // The texts the names filter benchmark types, narrowing and widening.
    const QString texts[] = {QStringLiteral("PORT1"), QStringLiteral("PORT12"), QStringLiteral("PORT123"),
                             QStringLiteral("PORT12"), QStringLiteral("PORT1"), QStringLiteral("PORT")};
    int i = 0;
    for (auto _ : state) {
        search.setSearchQuery(texts[i++ % 6]);
        benchmark::DoNotOptimize(search.rowCount());
    }
    state.counters["rows"] = search.rowCount();
}
BENCHMARK(BM_SearchProxiesOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    registerTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
