#pragma once

#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "common/record/preschool_fields.h"
#include "pssummary/main_window.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

namespace inspection::pssummary {

using test_support::field;
using test_support::Message;
using test_support::ok_message;
using test_support::Record;

// A preschool-class record with a name in a district; every other field empty.
inline Record preschool_class(const QString& name,
                              const QString& district = QStringLiteral("甲区")) {
    Record record(preschool_field_count);
    test_support::field(record, preschool::district) = district;
    test_support::field(record, preschool::name) = name;
    return record;
}

// A pssummary window on a fresh program directory of preschool-class files (基础库.edb and
// 统计库.edb, both empty), shown and active, with scripted dialogs and a clock standing on
// 15 June 2021.
class PssummaryWindowTest : public ::testing::Test {
protected:
    PssummaryWindowTest() : window_(dir_.path(), dialogs_, clock_), driver_(window_) {
        EXPECT_TRUE(create_record_file(statistics_file(), dir_.password(), preschool_field_count));
        test_support::show_and_activate(window_);
    }
    ~PssummaryWindowTest() override {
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

    void menu(const char* item) { driver_.trigger_menu_item(QString::fromUtf8(item)); }
    void click(const char* button) { driver_.click(QString::fromUtf8(button)); }
    QString text_of(const char* box) { return control<QLineEdit>(box).text(); }

    // Does what the user does, answering OK to every message box, which must be exactly these.
    void expect_messages(const std::function<void()>& action,
                         const std::vector<Message>& expected) {
        dialogs_.answer_ok(int(expected.size()));
        action();
        EXPECT_EQ(dialogs_.take_messages(), expected);
    }

    void store_records(const std::vector<Record>& records) {
        ASSERT_TRUE(test_support::write_records(dir_.local_record_file(), dir_.password(), records,
                                                preschool_field_count));
    }
    std::vector<Record> stored_records(const QString& path = {}) {
        return test_support::read_records(path.isEmpty() ? dir_.local_record_file() : path,
                                          dir_.password(), preschool_field_count)
            .value();
    }
    QString statistics_file() const { return dir_.file(QStringLiteral("统计库.edb")); }
    // A preschool-class record file at path holding the records.
    void make_file(const QString& path, const std::vector<Record>& records) {
        EXPECT_TRUE(
            test_support::make_record_file(path, dir_.password(), records, preschool_field_count));
    }
    // A preschool-class record file outside the program directory, as a district hands it in.
    QString outside_file(const QString& name, const std::vector<Record>& records) {
        const QString path = elsewhere_.filePath(name);
        make_file(path, records);
        return path;
    }

    QTemporaryDir elsewhere_;
    test_support::TemporaryProgramDir dir_{preschool_field_count};
    test_support::ScriptedDialogs dialogs_;
    test_support::FixedClock clock_{QDate(2021, 6, 15)};
    MainWindow window_;
    test_support::WidgetDriver driver_;
};

}  // namespace inspection::pssummary
