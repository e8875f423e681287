#include <gtest/gtest.h>
#include <QCoreApplication>

#include "common/console/regular_expressions.h"

#include "support/child_process.h"

// Tests of the core library: a QCoreApplication for Qt's text codecs and file functions; or,
// started as a child job's program, that job.
int main(int argc, char** argv) {
    inspection::choose_regular_expression_engine();
    QCoreApplication app(argc, argv);
    if (const std::optional<int> code =
            inspection::test_support::run_child_job_if_named(argc, argv)) {
        return *code;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
