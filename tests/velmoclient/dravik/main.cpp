#include "TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

QStringList CapturedMessages::lines;
std::mutex CapturedMessages::mutex;

// Queued signals need an event loop to deliver into.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(&CapturedMessages::handler);
    return RUN_ALL_TESTS();
}
