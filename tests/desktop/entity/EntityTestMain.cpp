#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// One application object for the run (queued rebuilds and QML need it), headless
// and with a temporary home.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
