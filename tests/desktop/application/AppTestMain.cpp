#include <QGuiApplication>

#include <gtest/gtest.h>

// One GUI application object for the run: list models rebuild in queued
// calls and the docking layer needs a GUI application.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
