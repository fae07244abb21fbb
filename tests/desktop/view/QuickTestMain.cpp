// Qt Quick Test runner of the view documents: the style singletons, adapters,
// a search proxy type and fake entities are set up as the client sets them up.
#include "FakeEntities.h"

#include "docking/Docking.h"

#include "view/EntityAdapters.h"
#include "view/FilterProxyModels.h"
#include "view/NameEntry.h"
#include "view/PayloadAdapters.h"
#include "view/SearchProxyModels.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        using namespace zorvan_desktopclient;
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Colors.qml")), "App.Colors", 1, 0, "Colors");
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Fonts.qml")), "App.Fonts", 1, 0, "Fonts");
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Style.qml")), "App.Style", 1, 0, "Style");
        // Dialogs draw in windows of their own.
        docking::registerQmlTypes();
        nameentry::registerQmlType();
        qmlRegisterType<QmlClipboardAdapter>("ClipboardAdapter", 1, 0, "QClipboard");
        qmlRegisterType<QmlDragAdapter>("DragAdapter", 1, 0, "QDrag");
        qmlRegisterType<QmlAlphaUtilityAdapter>("AlphaUtilityAdapter", 1, 0, "QAlphaUtility");
        qmlRegisterType<AssignableResourceSearchProxyModel>("App.Component", 1, 0, "AssignableResourceSearchProxyModel");
        qmlRegisterType<MatrixResourceGANTRELDefinedFilterProxyModel>("App.Component", 1, 0,
                                                                      "MatrixResourceGANTRELDefinedFilterProxyModel");
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("resourceRows"), &rows_);
        engine->rootContext()->setContextProperty(QStringLiteral("searchOptionActions"), &options_);
        engine->rootContext()->setContextProperty(QStringLiteral("searchOptions"), &options_);
        fakes_ = viewtest::publishFakeSingletons(*engine);
    }

private:
    viewtest::FakeRows rows_{60};
    viewtest::FakeSearchOptions options_;
    std::vector<std::unique_ptr<QObject>> fakes_;
};

QUICK_TEST_MAIN_WITH_SETUP(desktop_view_quick, Setup)

#include "QuickTestMain.moc"
