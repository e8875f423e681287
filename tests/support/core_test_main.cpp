#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests of the core library: a QCoreApplication for Qt's text codecs and file functions.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
