#include <QApplication>
#include <gtest/gtest.h>

// Every test program shares this main: windows need a QApplication, and tests run on the
// offscreen platform so that they need no display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
