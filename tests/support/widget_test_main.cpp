#include <gtest/gtest.h>
#include <QApplication>

// Tests that drive windows: one QApplication for the whole run, offscreen unless a platform is
// chosen (the test runner chooses offscreen).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
