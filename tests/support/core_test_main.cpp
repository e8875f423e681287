#include <gtest/gtest.h>
#include <QCoreApplication>

#include "common/console/regular_expressions.h"

// Tests of the core library: a QCoreApplication for Qt's text codecs and file functions.
int main(int argc, char** argv) {
    inspection::choose_regular_expression_engine();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
