#pragma once

#include <gtest/gtest.h>

#include "kgsummary/main_window.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

namespace inspection::kgsummary {

using test_support::Message;

// A kgsummary window on a fresh program directory, shown and active, with scripted dialogs and
// a clock standing on 15 June 2021.
class KgsummaryWindowTest : public ::testing::Test {
protected:
    KgsummaryWindowTest() : window_(dir_.path(), dialogs_, clock_), driver_(window_) {
        test_support::show_and_activate(window_);
    }
    ~KgsummaryWindowTest() override {
        EXPECT_EQ(dialogs_.unused_answers(), 0u) << "message boxes the test expected never showed";
    }

    template <typename Control = QWidget>
    Control& control(const QString& name) {
        return test_support::control<Control>(window_, name);
    }
    template <typename Control = QWidget>
    Control& control(const char* name) {
        return control<Control>(QString::fromUtf8(name));
    }

    test_support::TemporaryProgramDir dir_;
    test_support::ScriptedDialogs dialogs_;
    test_support::FixedClock clock_{QDate(2021, 6, 15)};
    MainWindow window_;
    test_support::WidgetDriver driver_;
};

}  // namespace inspection::kgsummary
