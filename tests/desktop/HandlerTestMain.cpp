#include <QCoreApplication>

#include <gtest/gtest.h>

// One application object for the run: list models rebuild in queued calls.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
