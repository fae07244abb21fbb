/*
 * Uses the converter and the scaling singleton from a QML document, reading the results back
 * through properties of its root object. The types must be registered before the document is
 * loaded, and the zoom factors are set on the process-wide instance.
 */
#include <velmoclient/DoubleValueConverter.h>
#include <velmoclient/RDpi.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

using namespace velmoclient;

// The converter and the scaling singleton as QML documents use them.
TEST(QmlTypes, ConverterAndScalingSingletonInQml)
{
    qmlRegisterType<DoubleValueConverter>("Test.Common", 1, 0, "DoubleValueConverter");
    qmlRegisterSingletonType<RDpi>("Test.Common", 1, 0, "RDpi", &RDpi::singletonProvider);
    RDpi::instance()->setUserZoomFactorCustom(2.0);
    RDpi::instance()->setSystemZoomFactor(1.5);
    {
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VELMO_TEST_QML_DIR "/Scaling.qml")));
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        EXPECT_EQ(QStringLiteral("250.0 mV"), root->property("shown").toString());
        EXPECT_DOUBLE_EQ(0.3, root->property("typed").toDouble());
        // The zoom is the product of both factors, 2.0 times 1.5.
        EXPECT_DOUBLE_EQ(3.0, root->property("zoom").toDouble());
        // The document's value has to follow the change by itself: 2.0 times 1.0.
        RDpi::instance()->setSystemZoomFactor(1.0);
        EXPECT_DOUBLE_EQ(2.0, root->property("zoom").toDouble());
    }
    // Destroying the engine left the singleton alone.
    EXPECT_DOUBLE_EQ(2.0, RDpi::instance()->getUserZoomFactor());
    // The instance outlives this test, so the user factor goes back to 1.0.
    RDpi::instance()->setUserZoomFactorCustom(1.0);
}
