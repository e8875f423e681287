#pragma once

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bureau_windows/program_traits.h"
#include "support/event_loop.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

namespace inspection::bureau_windows {

using test_support::field;
using test_support::Message;
using test_support::ok_message;

// The texts both bureau programs show alike.
inline const Message empty_question{QStringLiteral("是否清空以前的数据？"), QString(),
                                    ui::Buttons::yes_no_default_no};
inline const Message reminder{
    QStringLiteral("该园还没有年检或年检结果没有保存，你确认暂时不年检？"), QString(),
    ui::Buttons::ok_cancel};
inline const Message first_reached = ok_message(QStringLiteral("已经是第一条记录了！"));
inline const Message last_reached = ok_message(QStringLiteral("已经是最后一条记录了！"));
inline const Message no_records =
    ok_message(QStringLiteral("数据文件中没有记录，没有可显示的数据！"));
inline const Message exported = ok_message(QStringLiteral("报表导出成功！"));
inline const Message no_archive = ok_message(QStringLiteral("对不起，没有找到你需要的数据！"));

// A bureau program's window on a fresh program directory (an empty summary file, 数据 and
// 历年数据), shown and active, with scripted dialogs and a clock standing on today. At its end
// every answer queued for a message box must have been used.
class BureauWindow {
public:
    explicit BureauWindow(const ProgramTraits& program, QDate today = QDate(2021, 6, 15));
    virtual ~BureauWindow();

    template <typename Control = QWidget>
    Control& control(const QString& name) {
        return test_support::control<Control>(window_, name);
    }
    template <typename Control = QWidget>
    Control& control(const char* name) {
        return control<Control>(QString::fromUtf8(name));
    }
    QComboBox& drop_down(const QString& name) { return control<QComboBox>(name); }

    // Chooses the menu item, then waits for what the windows it opens read on their workers.
    void menu(const QString& item) {
        driver_.trigger_menu_item(item);
        test_support::finish_readings();
    }
    void menu(const char* item) { menu(QString::fromUtf8(item)); }
    void click(const QString& button) {
        driver_.click(button);
        test_support::finish_readings();
    }
    void click(const char* button) { click(QString::fromUtf8(button)); }
    QString text_of(const QString& box) { return control<QLineEdit>(box).text(); }
    QString text_of(const char* box) { return text_of(QString::fromUtf8(box)); }
    // Each of the controls is enabled, or each disabled.
    void expect_enabled(const QStringList& names, bool enabled);
    // The commands that write the summary (数据导入, 年检操作, 批量导入… and their buttons): each
    // enabled, or each disabled.
    void expect_writers_enabled(bool enabled);

    // Does what the user does, answering OK to every message box, which must be exactly these.
    void expect_messages(const std::function<void()>& action, const std::vector<Message>& expected);

    void store_records(const std::vector<Record>& records);
    // The records of the summary file, or of the file at path.
    std::vector<Record> stored_records(const QString& path = {});
    QString statistics_file() const;
    // A record file of the program's layout at path holding the records.
    void make_file(const QString& path, const std::vector<Record>& records);
    // Such a file outside the program directory, as a kindergarten or a district hands it in.
    QString outside_file(const QString& name, const std::vector<Record>& records);
    // The names of the files in a folder of the program directory.
    QStringList files_in(const QString& folder) const;

    // A kindergarten or class with a name; a kindergarten also with the code.
    Record unit(const QString& name, const QString& code = QString(),
                const QString& district = QStringLiteral("甲区")) const;
    // The same with the verdict 合格, so that stepping away from it asks nothing.
    Record judged(const QString& name, const QString& code = QString(),
                  const QString& district = QStringLiteral("甲区")) const;
    // A short name such as 甲园 or 甲班.
    QString named(const QString& prefix) const { return prefix + program_.short_noun; }

    // 数据导入, answering the question whether to empty the summary first.
    void start_import(ui::Answer empty_first);
    // 选择确定 on a chosen file (an empty path cancels), answering OK to each message.
    void import_expecting(const QString& chosen, const std::vector<Message>& messages);
    // The messages of an import that adds or refuses each record of a file in turn.
    std::vector<Message> import_messages(std::initializer_list<bool> added) const;

    // A colleague's verdict item (from 0) with its date on record (from 1) of the summary, given
    // by another program on the same directory while this window is open; whether it was
    // stored.
    bool give_verdict_elsewhere(int record, int item, QDate date);
    // How many entries the directory's verdict history holds.
    std::size_t history_size() const;

    // 查询数据 for a name, confirmed with the query button.
    void query(const QString& name);
    // Picks a verdict and saves it with the verdict button, which must say exactly messages.
    void save_verdict(const QString& item, const std::vector<Message>& messages);
    // The confirmation of a saved verdict item.
    Message verdict_saved(const QString& item) const;
    // The name of a summary exported in a year with that first district.
    QString export_name(int year, const QString& district) const;
    QString year_item(int year) const { return program_.year_item.arg(year); }
    // The items the year menu shows when the user opens it.
    QStringList shown_year_items() { return driver_.open_menu(program_.year_menu); }

    // The date the date picker 日期框1 shows; nothing when it is blank.
    std::optional<QDate> shown_date();
    // The drop-down shows no choice: no text, and no item selected where it takes no free text.
    void expect_no_choice(const QString& drop_down);
    // The record panel shows no record.
    void expect_empty_panel();

    // Four kindergartens or classes with verdicts, to query: 青岚第一…, 实验…, 青岚第二… and
    // ABC双语…; the kindergartens with the codes 370200001 to 370200003 and 37020000A.
    std::vector<Record> query_records() const;
    // A query on query_records finds record number found (0: none). The match shows, ready for
    // its verdict, and became the position the steps go on from; without a match the window
    // stays as it was.
    void expect_query_finds(const std::function<void()>& query, int found);

    const ProgramTraits& program_;
    QTemporaryDir elsewhere_;
    test_support::TemporaryProgramDir dir_;
    test_support::ScriptedDialogs dialogs_;
    test_support::FixedClock clock_;
    std::unique_ptr<QMainWindow> owned_window_;
    QMainWindow& window_;
    test_support::WidgetDriver driver_;
};

// A test of one program's window, as TEST_F runs it.
template <const ProgramTraits* program>
class ProgramWindowTest : public ::testing::Test, public BureauWindow {
protected:
    ProgramWindowTest() : BureauWindow(*program) {}
};

inline const ProgramTraits& program_of(const ProgramTraits* program) { return *program; }
template <typename Case>
const ProgramTraits& program_of(const std::tuple<const ProgramTraits*, Case>& param) {
    return *std::get<0>(param);
}

// A test of a bureau window run once for each program its suite is instantiated with.
template <typename Param = const ProgramTraits*>
class BureauWindowTest : public ::testing::TestWithParam<Param>, public BureauWindow {
protected:
    BureauWindowTest() : BureauWindow(program_of(this->GetParam())) {}
};

// A test of a bureau window run for each pair of a program and a case of a table.
template <typename Case>
class BureauCaseTest : public BureauWindowTest<std::tuple<const ProgramTraits*, Case>> {
protected:
    const Case& given() const { return std::get<1>(this->GetParam()); }
};

// Names the runs after the program, and the case by its number.
struct ProgramName {
    std::string operator()(const ::testing::TestParamInfo<const ProgramTraits*>& info) const {
        return info.param->name;
    }
    template <typename Case>
    std::string operator()(
        const ::testing::TestParamInfo<std::tuple<const ProgramTraits*, Case>>& info) const {
        return std::string(std::get<0>(info.param)->name) + "_" + std::to_string(info.index);
    }
};

}  // namespace inspection::bureau_windows
