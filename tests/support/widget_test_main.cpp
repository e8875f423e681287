#include <gtest/gtest.h>
#include <QApplication>

#include "common/console/regular_expressions.h"
#include "common/ui/chinese_locale.h"
#include "support/child_process.h"

// Tests that drive windows: one QApplication for the whole run, offscreen unless a platform is
// chosen (the test runner chooses offscreen), speaking Chinese as the programs do; or, started as
// a child job's program, that job.
int main(int argc, char** argv) {
    inspection::choose_regular_expression_engine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const std::optional<int> code =
            inspection::test_support::run_child_job_if_named(argc, argv)) {
        return *code;
    }
    if (!inspection::ui::use_chinese_locale(app)) {
        qWarning("Qt's Chinese translation is not installed");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
