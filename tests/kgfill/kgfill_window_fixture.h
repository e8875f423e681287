#pragma once

#include <gtest/gtest.h>

#include "common/record/kindergarten_fields.h"
#include "kgfill/main_window.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

namespace inspection::kgfill {

using test_support::field;
using test_support::Message;
using test_support::ok_message;
using test_support::Record;

// A record a save accepts: district 甲区, the name, a nine-byte code and a legal
// representative; every other field empty.
inline Record saveable_record(const QString& name = {},
                              const QString& code = QStringLiteral("370200123")) {
    Record record(kindergarten_field_count);
    field(record, kindergarten::district) = QStringLiteral("甲区");
    field(record, kindergarten::name) = name;
    field(record, kindergarten::code) = code;
    field(record, kindergarten::legal_representative) = QStringLiteral("王丽华");
    return record;
}

// A kgfill window on a fresh program directory, shown and active, with scripted dialogs and a
// clock standing on 15 June 2021.
class KgfillWindowTest : public ::testing::Test {
protected:
    KgfillWindowTest() : window_(dir_.path(), dialogs_, clock_), driver_(window_) {
        test_support::show_and_activate(window_);
    }
    ~KgfillWindowTest() override {
        EXPECT_EQ(dialogs_.unused_answers(), 0u) << "message boxes the test expected never showed";
    }

    // Types text into a box and leaves it with Tab, as a user does.
    void enter(const QString& box, const QString& text) {
        driver_.type_into(box, text);
        driver_.press_tab();
    }
    template <typename Control = QWidget>
    Control& control(const QString& name) {
        return test_support::control<Control>(window_, name);
    }
    std::vector<Record> stored_records() {
        return test_support::read_records(dir_.local_record_file(), dir_.password()).value();
    }
    void store_records(const std::vector<Record>& records) {
        ASSERT_TRUE(
            test_support::write_records(dir_.local_record_file(), dir_.password(), records));
    }

    test_support::TemporaryProgramDir dir_;
    test_support::ScriptedDialogs dialogs_;
    test_support::FixedClock clock_{QDate(2021, 6, 15)};
    MainWindow window_;
    test_support::WidgetDriver driver_;
};

}  // namespace inspection::kgfill
