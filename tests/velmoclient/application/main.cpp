#include <gtest/gtest.h>

#include <QByteArray>
#include <QQuickItem>
#include <QtGlobal>

// Each test makes its own application object; none exists between tests.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Compiled QML would otherwise be cached under the home folder.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    // QML documents import modules whose types live in the Qt Quick libraries.
    const void* volatile keepQuickLinked = &QQuickItem::staticMetaObject;
    (void)keepQuickLinked;
    return RUN_ALL_TESTS();
}
