#include "ClientSession.h"

#include <gtest/gtest.h>

// One bridge and one client per test process: the application is a process
// singleton. ctest runs each test case in a process of its own.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    return e2e::runSession(argc, argv, [] { return RUN_ALL_TESTS(); });
}
