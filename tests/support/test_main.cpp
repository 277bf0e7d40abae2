#include <QApplication>
#include <gtest/gtest.h>

// Every test program shares this main: windows need a QApplication, and tests run on the
// offscreen platform so that they need no display.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // ctest asks each program for its list of tests before it runs them; the list needs no
    // window system, and the sanitizer build starts Qt slowly.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
