#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtGlobal>

// One application object for the whole run: the QML tests need it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
