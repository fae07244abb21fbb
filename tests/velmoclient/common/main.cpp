#include <QGuiApplication>

#include <gtest/gtest.h>

// The display and QML tests need one application object for the whole run.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs without the test environment; stay headless anyway.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Compiled QML would otherwise be cached under the home folder.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
