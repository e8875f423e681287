// 年检记录 in both bureau programs: every verdict given, newest first, filtered, exported, and
// read again when another verdict is given.
#include <gmock/gmock.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "bureau_windows/programs.h"
#include "common/bureau/verdict_history.h"
#include "season_windows/season_window.h"

namespace inspection::season_windows {
namespace {

using bureau_windows::both_programs;
using bureau_windows::ProgramName;
using ::testing::ElementsAre;

// The object name in_window() looks the window up by; menu() is given the same text as a literal
// to open it.
const QString history_window = QStringLiteral("年检记录");
const QString history_table = QStringLiteral("年检记录表");

// Each test runs once per program. The expected rows and columns differ between the two only by
// 编码, which with_code() decides.
class VerdictHistoryTest : public SeasonWindowTest {
protected:
    bool with_code() const { return program_.name == std::string("kgsummary"); }

    // 阳光 in 甲区, 北辰 in 乙区 and 东方 in 甲区, then four verdicts on three days: 阳光 合格 with
    // 年检操作 on 6 June at 9:00:05; 北辰 and 东方 基本合格 at once in 总览 on 10 June at 10:30;
    // 北辰 不合格 in 总览 on 20 June at 14:15.
    void give_season_verdicts() {
        // The order matters: verdict_in_overview() picks rows by place, counted from 0, so row 1
        // has to be 北辰 and row 2 东方.
        store_records({unit(named("阳光"), "370200001", "甲区"),
                       unit(named("北辰"), "370200002", "乙区"),
                       unit(named("东方"), "370200003", "甲区")});
        // Day and time are set before the verdict is given, because the entry's time and its
        // verdict date are both expected from this clock. The odd 5 seconds show that the history
        // keeps seconds.
        clock_.set_today(QDate(2021, 6, 6));
        clock_.set_time_of_day(QTime(9, 0, 5));
        expect_messages([this] { menu("年检操作"); }, {});
        save_verdict(QStringLiteral("合格"), {verdict_saved(QStringLiteral("合格"))});
        menu("总览");
        clock_.set_today(QDate(2021, 6, 10));
        clock_.set_time_of_day(QTime(10, 30, 0));
        // Item 1 is expected in the history as 基本合格, and item 2 below as 不合格. 北辰 gets both, so its
        // second entry has an earlier verdict to replace.
        verdict_in_overview({1, 2}, 1);
        clock_.set_today(QDate(2021, 6, 20));
        clock_.set_time_of_day(QTime(14, 15, 0));
        verdict_in_overview({1}, 2);
    }
    // 设定年检结果… in 总览 for the rows at these places (the summary's order), answered yes.
    void verdict_in_overview(std::initializer_list<int> rows, int item) {
        select_rows(in_window<QTableView>(QStringLiteral("总览"), QStringLiteral("总览表")), rows);
        // The answers are queued before the click, since the dialogs come up while press() is
        // running: the verdict with its date, then yes to the question, then the closing message.
        // The date is the clock's, so a caller sets the day first.
        dialogs_.answer_verdict(ui::VerdictChoice{item, clock_.today()});
        dialogs_.answer(ui::Answer::yes);
        dialogs_.answer_ok();
        press(QStringLiteral("总览"), QStringLiteral("设定年检结果…"));
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(dialogs_.take_messages().size(), 2u);
    }
    // The names of the entries shown, in the order shown.
    QStringList shown_names() {
        const ShownTable shown = table(history_window, history_table);
        // The column is looked up by its header. Were the header missing, indexOf() would give -1
        // and value() an empty string for each row, so the comparison fails without reading out of
        // range.
        const int column = int(shown.columns.indexOf(QStringLiteral("名称")));
        QStringList names;
        for (const QStringList& row : shown.rows) names << row.value(column);
        return names;
    }
    QString count_line() {
        return in_window<QLabel>(history_window, QStringLiteral("状态")).text();
    }
    void choose_district(const QString& district) {
        // findText() matches the whole text. A district not in the list gives -1, which leaves the
        // box with nothing chosen.
        auto& choice = in_window<QComboBox>(history_window, QStringLiteral("区县"));
        choice.setCurrentIndex(choice.findText(district));
    }
    void choose_days(QDate from, QDate to) {
        // The box stays ticked afterwards, so the days go on filtering together with whatever the
        // test sets next, until it unticks the box itself.
        in_window<QCheckBox>(history_window, QStringLiteral("按日期")).setChecked(true);
        in_window<QDateEdit>(history_window, QStringLiteral("起始日期")).setDate(from);
        in_window<QDateEdit>(history_window, QStringLiteral("截止日期")).setDate(to);
    }
    // The row as the history lists it: time, user, program, district, name, code
    // (kindergartens), before, after, verdict date.
    QStringList entry_row(const QString& time, const QString& code, const QString& name,
                          const QString& district, const QString& before, const QString& after,
                          const QString& date) const {
        QStringList row{time, bureau::computer_user_name(), QString::fromUtf8(program_.name),
                        district, name};
        // A class row has 8 cells and a kindergarten row 9, so every cell after the name moves one
        // place to the right. The code passed in is dropped for a class.
        if (with_code()) row << code;
        return row << before << after << date;
    }
};

// 北辰 was judged twice, so its newest entry shows 基本合格 as the result replaced, while the first
// entry of each record shows 未年检.
TEST_P(VerdictHistoryTest, ListsEveryVerdictNewestFirstWithWhatItReplaced) {
    give_season_verdicts();
    menu("年检记录");
    const ShownTable shown = table(history_window, history_table);
    QStringList columns{"时间", "用户", "程序", "区县", "名称"};
    if (with_code()) columns << "编码";
    columns << "原结果"
            << "新结果"
            << "年检日期";
    EXPECT_EQ(shown.columns, columns);
    // The two verdicts given at once are listed in the order written: the summary's.
    EXPECT_EQ(shown.rows,
              (std::vector<QStringList>{entry_row("2021-06-20 14:15:00", "370200002", named("北辰"),
                                                  "乙区", "基本合格", "不合格", "2021年6月20日"),
                                        entry_row("2021-06-10 10:30:00", "370200003", named("东方"),
                                                  "甲区", "未年检", "基本合格", "2021年6月10日"),
                                        entry_row("2021-06-10 10:30:00", "370200002", named("北辰"),
                                                  "乙区", "未年检", "基本合格", "2021年6月10日"),
                                        entry_row("2021-06-06 09:00:05", "370200001", named("阳光"),
                                                  "甲区", "未年检", "合格", "2021年6月6日")}));
    // No filter is set yet, so the shown and total counts agree.
    EXPECT_EQ(count_line(), QStringLiteral("显示 4 / 共 4 条"));
}

// The filters are changed one after another in the same window, so each step starts from what the
// last one left set.
TEST_P(VerdictHistoryTest, FiltersByDistrictNameAndDaysTogether) {
    give_season_verdicts();
    menu("年检记录");
    choose_district(QStringLiteral("乙区"));
    // One record, two entries: the history lists verdicts, not records.
    EXPECT_THAT(shown_names(), ElementsAre(named("北辰"), named("北辰")));
    choose_district(QStringLiteral("全部区县"));
    // A part of the name is enough to match.
    in_window<QLineEdit>(history_window, QStringLiteral("筛选")).setText(QStringLiteral("东"));
    EXPECT_THAT(shown_names(), ElementsAre(named("东方")));
    if (with_code()) {
        // The same field also searches the code, which only kindergartens have.
        in_window<QLineEdit>(history_window, QStringLiteral("筛选"))
            .setText(QStringLiteral("370200001"));
        EXPECT_THAT(shown_names(), ElementsAre(named("阳光")));
    }
    // Emptied first, or the text would still narrow the list when the days are tested.
    in_window<QLineEdit>(history_window, QStringLiteral("筛选")).clear();
    // Both ends of the days are included.
    choose_days(QDate(2021, 6, 6), QDate(2021, 6, 10));
    // Only the entry of 20 June drops out. The two of 10 June were given at 10:30 and still count,
    // so the last day is taken whole and not just up to midnight at its start.
    EXPECT_THAT(shown_names(), ElementsAre(named("东方"), named("北辰"), named("阳光")));
    choose_district(QStringLiteral("甲区"));
    EXPECT_THAT(shown_names(), ElementsAre(named("东方"), named("阳光")));
    // The total stays at 4 whatever the filters hide.
    EXPECT_EQ(count_line(), QStringLiteral("显示 2 / 共 4 条"));
    // Unticked, the days no longer filter.
    in_window<QCheckBox>(history_window, QStringLiteral("按日期")).setChecked(false);
    EXPECT_THAT(shown_names(), ElementsAre(named("东方"), named("阳光")));
}

TEST_P(VerdictHistoryTest, AVerdictGivenWhileItIsOpenIsListedAtOnceWithTheFiltersKept) {
    give_season_verdicts();
    menu("年检记录");
    choose_district(QStringLiteral("甲区"));
    // A day later than all the others puts the new entry at the top.
    clock_.set_today(QDate(2021, 7, 1));
    expect_messages([this] { menu("年检操作"); }, {});
    // Nothing reopens or refreshes the history here: saving the verdict alone has to make the open
    // window read it again.
    save_verdict(QStringLiteral("不合格"), {verdict_saved(QStringLiteral("不合格"))});
    EXPECT_THAT(shown_names(), ElementsAre(named("阳光"), named("东方"), named("阳光")));
    // The cell of 原结果: place 6 behind a code, else 5. It holds 合格, the verdict 阳光 got on 6 June.
    EXPECT_EQ(table(history_window, history_table).rows[0].value(with_code() ? 6 : 5),
              QStringLiteral("合格"));
    // The fifth entry raises the total, and 甲区 still hides the two of 北辰: 5 - 2 = 3.
    EXPECT_EQ(count_line(), QStringLiteral("显示 3 / 共 5 条"));
}

TEST_P(VerdictHistoryTest, ExportsTheEntriesShown) {
    give_season_verdicts();
    menu("年检记录");
    choose_district(QStringLiteral("乙区"));
    // The name chosen ends in csv although xls is suggested, and the checks below expect text
    // separated by commas.
    const QString path = elsewhere_.filePath(QStringLiteral("年检记录.csv"));
    const QByteArray bytes = export_from(history_window, path, QStringLiteral("年检记录.xls"));
    // The first three bytes are left out before decoding, so that lines[0] begins with the header.
    // SkipEmptyParts drops the empty piece after a final line end.
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header and the two entries of 北辰; the filter applies to the export too. ASSERT, because
    // the lines are indexed below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("时间,用户,程序,")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2021-06-20 14:15:00,")));
    // Only the two ends of a line are compared, so the check holds with or without 编码 and for any
    // user name.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",基本合格,不合格,2021年6月20日")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2021-06-10 10:30:00,")));
}

TEST_P(VerdictHistoryTest, BeforeAnyVerdictItSaysWhatWillBeListed) {
    // A stored record alone makes no entry; only a verdict does.
    store_records({unit(named("阳光"), "370200001", "甲区")});
    menu("年检记录");
    EXPECT_TRUE(table(history_window, history_table).rows.empty());
    // With nothing to count, the line explains the list in place of the usual counts.
    EXPECT_EQ(count_line(), QStringLiteral("尚无年检记录：每设定一次年检结果，这里就多一条。"));
}

TEST_P(VerdictHistoryTest, AHistoryThatCannotBeReadIsToldAndOpensNoWindow) {
    store_records({unit(named("阳光"), "370200001", "甲区")});
    // The path comes from the program's own layout, so the damaged file lies exactly where the
    // history is looked for.
    const ProgramLayout layout(dir_.path(), program_.field_count);
    const QString path = damaged_file(bureau::verdict_history_file(layout));
    dialogs_.answer_ok();
    menu("年检记录");
    const std::vector<Message> told = dialogs_.take_messages();
    ASSERT_EQ(told.size(), 1u);
    // The text is compared only up to the colon after the path; the reason that follows is left
    // open.
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("年检记录无法读取：") +
                                        QDir::toNativeSeparators(path) + "："))
        << told[0].text.toStdString();
    EXPECT_EQ(season_window(history_window), nullptr);
}

// The fixture is parameterized, so its tests run only through this instantiation, once for each
// program.
INSTANTIATE_TEST_SUITE_P(BothPrograms, VerdictHistoryTest, both_programs(), ProgramName());

}  // namespace
}  // namespace inspection::season_windows
