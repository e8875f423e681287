// 数据检查 in both bureau programs: the findings of the record rules over the summary in a window
// beside the main window, sorted and filtered, a finding opened in the record panel with its box
// marked, the list following the summary, its export, and a summary that cannot be checked.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <map>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"
#include "common/analysis/year_changes.h"
#include "common/record/record_kind.h"
#include "common/ui/bureau_window.h"
#include "common/ui/season/column_widths.h"
#include "common/ui/season/season_work.h"
#include "season_windows/season_window.h"
#include "support/event_loop.h"
#include "support/sound_records.h"

namespace inspection::bureau_windows {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// What a check test needs of a program beyond its traits: records that keep every rule, and two
// figures each of which, raised by one, breaks one rule, with the boxes that show them.
struct CheckedProgram {
    // A plain function pointer, so the lambdas given for it must capture nothing. Both programs
    // share one signature, and the preschool one leaves the code unused.
    Record (*sound)(const QString& name, const QString& code);
    // Decides which rules record_problems applies and which labels and change texts the expected
    // rows are built from, so it has to belong to the same program as the field numbers below.
    const RecordKind& kind;
    // A field number of the kind the rules report, counted from 1. The tests use the same number
    // to read the field, to find its problem and to look up its label.
    int girls;
    QString girls_box;
    int part;  // a part of a whole other than the girls
    QString part_box;
};

// Picks the data by the address of the traits, not by their contents: the program must be the
// kgsummary_program object itself, and whatever else is passed gets the preschool data. Both sets
// are function statics, so the reference returned stays valid for as long as the tests run.
const CheckedProgram& checked(const ProgramTraits& program) {
    static const CheckedProgram kindergartens{
        .sound = [](const QString& name,
                    const QString& code) { return test_support::sound_kindergarten(name, code); },
        .kind = kindergarten_kind(),
        .girls = kindergarten::girls,
        .girls_box = QStringLiteral("编辑框8"),
        .part = kindergarten::qualified_carers,
        .part_box = QStringLiteral("编辑框15")};
    static const CheckedProgram classes{
        .sound = [](const QString& name,
                    const QString&) { return test_support::sound_preschool_class(name); },
        .kind = preschool_kind(),
        .girls = preschool::girls,
        .girls_box = QStringLiteral("编辑框4"),
        .part = preschool::certified_teachers,
        .part_box = QStringLiteral("编辑框9")};
    return &program == &kgsummary_program ? kindergartens : classes;
}

// Each test runs once for each program. The base class supplies the window, the dialogs and the
// traits; this class adds records whose findings are known beforehand, ways to read and operate
// the check window, and a memory of how the main window looked before a box was marked.
class DataCheckTest : public BureauWindowTest<> {
protected:
    // Initialised from program_, which belongs to the base class and is therefore ready before
    // this member.
    const CheckedProgram& checked_ = checked(program_);

    // A record that keeps every rule, named and coded after its number, in a district.
    Record sound(int number, const QString& district = QStringLiteral("甲区")) const {
        // The code is padded to two digits: 2 gives 100000002 and 11 gives 100000011. The width is
        // a minimum, so 300 gives 1000000300 and codes stay distinct beyond 99.
        Record record = checked_.sound(named(QString::number(number)),
                                       QStringLiteral("1000000%1").arg(number, 2, 10, QChar('0')));
        field(record, program_.fields.district) = district;
        // Judged, so that stepping away from it asks nothing.
        field(record, program_.fields.verdicts.first) = QStringLiteral("1");
        return record;
    }
    // Works on a copy, so the caller's record keeps its value. A text that is not a number reads
    // as 0 and would become 1.
    static Record raised(Record record, int figure) {
        field(record, figure) = QString::number(field(record, figure).toInt() + 1);
        return record;
    }
    // Sets the girls to the number of children first, then adds one, so the rule is broken
    // whatever figures the sound record came with. With 30 children the girls become 31.
    Record too_many_girls(Record record) const {
        // A part equal to its whole keeps the rule: one more breaks it.
        field(record, checked_.girls) = field(record, program_.fields.children);
        return raised(std::move(record), checked_.girls);
    }

    // Eleven records: 2 too many girls (乙区), 3 a district outside the form's list, 10 too many
    // girls, 11 too many girls and a part beyond its whole (乙区); the others keep every rule.
    std::vector<Record> summary() const {
        // Records sit one place below their number: records[9] is record 10. Findings add up to 1
        // for record 2, 1 for record 3, 1 for record 10 and 2 for record 11, so 5 in 4 records.
        // Many expected columns and count lines rest on these figures; a change here means
        // changing them too.
        std::vector<Record> records;
        for (int number = 1; number <= 11; ++number) records.push_back(sound(number));
        // Replaces the whole record, since the district is given when a sound record is made.
        // Record 3 below has just its district overwritten, so that the district is its single
        // fault.
        records[1] = too_many_girls(sound(2, QStringLiteral("乙区")));
        field(records[2], program_.fields.district) = QStringLiteral("外区");
        records[9] = too_many_girls(sound(10));
        records[10] = too_many_girls(sound(11, QStringLiteral("乙区")));
        field(records[10], checked_.part) = QStringLiteral("99");
        return records;
    }
    // The problem a record breaks on a field, in the rules' words.
    QString problem(const Record& record, int on_field) const {
        // The rules ask for fields by numbers from 1 while a record's values are counted from 0,
        // hence n - 1. Expected texts come from the rules themselves, so a reworded rule does not
        // break these tests. The first problem on the field is returned.
        for (const RecordProblem& found :
             record_problems(checked_.kind, [&record](int n) { return record.value(n - 1); })) {
            if (found.field == on_field) return QString::fromUtf8(found.problem);
        }
        // Marks the test failed without stopping it; the caller goes on with an empty text, which
        // may bring further mismatches after the real one.
        ADD_FAILURE() << "no problem on m" << on_field;
        return {};
    }

    // Looked up by object name at each call, so it finds a window opened anew after a close. It
    // gives null while none is open, and table() and count_line() dereference it unchecked: call
    // them only with the window open.
    QWidget* check_window() { return window_.findChild<QWidget*>(QStringLiteral("数据检查")); }
    QTableView& table() { return test_support::control<QTableView>(*check_window(), "检查表"); }
    QString count_line() { return test_support::control<QLabel>(*check_window(), "状态").text(); }
    // The rows the table shows, in the order shown, as their cells' texts.
    std::vector<QStringList> shown_rows() { return season_windows::shown(table()).rows; }
    std::vector<QString> column(int number) {
        std::vector<QString> cells;
        for (const QStringList& row : shown_rows()) cells.push_back(row.at(number));
        return cells;
    }
    // The parameter hides the method drop_down, so the method has to be reached through this.
    QStringList items_of(const QString& drop_down) {
        QStringList items;
        for (int n = 0; n < this->drop_down(drop_down).count(); ++n) {
            items << this->drop_down(drop_down).itemText(n);
        }
        return items;
    }
    // Goes through the menu as a user would and expects no message box. With the window already
    // open it asks for a fresh check, which several tests use to make the list read a changed
    // file. The tests read the table straight after it.
    void open_check() {
        expect_messages([this] { menu("数据检查"); }, {});
    }
    // A year of 对比年份 chosen, and the check it starts arrived.
    void choose_year(const QString& year) {
        driver_.pick_item(QStringLiteral("对比年份"), year);
        test_support::finish_readings();
    }
    void click_header(int section) {
        // The section's position is taken in the viewport, so the point holds for a scrolled
        // header too. Ten pixels in from the left edge keeps the click away from the border, where
        // a header can take a press as the start of a resize.
        QHeaderView& header = *table().horizontalHeader();
        QTest::mouseClick(
            header.viewport(), Qt::LeftButton, {},
            QPoint(header.sectionViewportPosition(section) + 10, header.height() / 2));
    }
    // The row shown whose cells in columns 0 and 4 are record and label.
    int row_of(int record, const QString& label) {
        // The record number alone is not enough: record 11 has two findings, told apart by their
        // field labels. Rows are searched as shown at the moment, so the result holds until the
        // next sort, filter or refresh.
        const std::vector<QStringList> rows = shown_rows();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].at(0) == QString::number(record) && rows[row].at(4) == label) {
                return int(row);
            }
        }
        ADD_FAILURE() << "no row of record " << record << " on " << label.toStdString();
        // Row 0 lets the test run on after the failure is recorded. A caller that acts on the row
        // then acts on the first one.
        return 0;
    }
    void double_click(int row) {
        QTableView& view = table();
        // The point is in the viewport's coordinates, which is where the clicks are sent. The row
        // must be in the visible part of the table, as nothing scrolls to it here.
        const QPoint at = view.visualRect(view.model()->index(row, 1)).center();
        // The first click of a double click is a click of its own.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void press_enter_on(int row) {
        QTableView& view = table();
        // The key goes to the view as a whole, which acts on its current cell, so the row has to
        // be made current first.
        view.setCurrentIndex(view.model()->index(row, 0));
        QTest::keyClick(&view, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The controls of the main window whose look a style sheet of their own changed since
    // the window was made: the marked ones.
    QStringList marked_controls() {
        QStringList marked;
        for (QWidget* widget : window_.findChildren<QWidget*>()) {
            // The check window is a child of the main window, so the search also returns its
            // controls. They belong to another top-level window and are left out here.
            if (widget->window() != &window_) continue;
            // Compares with the sheet noted at the start instead of looking for a particular look,
            // so a control with a sheet of its own from the beginning does not count as marked,
            // and the way of marking can change freely.
            if (widget->styleSheet() != unmarked(widget)) marked << widget->objectName();
        }
        return marked;
    }
    QString label(int on_field) const { return field_label(checked_.kind, on_field); }
    // Puts a file that is no record file where a record file was.
    static void replace_with_text(const QString& path) {
        // ASSERT_TRUE needs a function returning void and leaves just this helper, not the test
        // that called it. The text is 17 bytes, so the file written is 6800 bytes long.
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("not a record file").repeated(400));
    }

    // Filled while the fixture is constructed: the main window of the base class exists by then,
    // and no test has yet opened a record or the check. Taken any later, it could note a marked
    // box as unmarked.
    std::map<QWidget*, QString> unmarked_ = [this] {
        std::map<QWidget*, QString> sheets;
        for (QWidget* widget : window_.findChildren<QWidget*>()) {
            sheets[widget] = widget->styleSheet();
        }
        return sheets;
    }();
    // A control made after the sheets were noted has no entry and is compared with an empty sheet,
    // so it counts as marked as soon as it has a sheet of its own.
    QString unmarked(QWidget* widget) const {
        const auto found = unmarked_.find(widget);
        return found == unmarked_.end() ? QString() : found->second;
    }
};

TEST_P(DataCheckTest, ListsEveryFindingWithItsRecordFieldAndProblem) {
    const std::vector<Record> records = summary();
    store_records(records);
    open_check();
    // Stops the test here if no window opened, since the lines after it dereference the pointer.
    ASSERT_NE(check_window(), nullptr);
    EXPECT_TRUE(check_window()->isVisible());
    EXPECT_EQ(check_window()->windowTitle(), QStringLiteral("数据检查"));
    EXPECT_FALSE(check_window()->isModal());
    EXPECT_TRUE(window_.isVisible()) << "the list stays beside the main window";

    QStringList header;
    for (int n = 0; n < table().model()->columnCount(); ++n) {
        header << table().model()->headerData(n, Qt::Horizontal).toString();
    }
    EXPECT_EQ(header, QStringList({"序号", "区县", "名称", "编码", "字段", "问题"}));
    // Builds the expected row from the stored record, its cells in the order of the header. The
    // column 编码 is filled for the kindergarten program alone and stays empty for the other.
    const auto row = [&](int number, int on_field) {
        const Record& record = records[std::size_t(number - 1)];
        const QString code =
            &program_ == &kgsummary_program ? field(record, kindergarten::code) : QString();
        return QStringList{QString::number(number),
                           field(record, program_.fields.district),
                           field(record, program_.fields.name),
                           code,
                           label(on_field),
                           problem(record, on_field)};
    };
    // The list starts in the order of the record numbers, and the two findings of record 11 follow
    // each other, the girls before the part.
    EXPECT_THAT(shown_rows(), ElementsAre(row(2, checked_.girls), row(3, program_.fields.district),
                                          row(10, checked_.girls), row(11, checked_.girls),
                                          row(11, checked_.part)));
    EXPECT_EQ(count_line(),
              QStringLiteral("检查了 11 条记录：4 条有问题，共 5 处。当前显示 5 处。"));
    // Each district with a finding appears once after the entry for all. The order is neither that
    // of the findings, which would be 乙区, 外区, 甲区, nor the pinyin order the column sorts by, which
    // would put 外区 before 乙区.
    EXPECT_EQ(items_of("区县筛选"), QStringList({"全部区县", "甲区", "乙区", "外区"}));
    // Too many girls is found in three records but is listed once. The district rule comes last
    // here although record 3 stands before records 10 and 11 in the table.
    EXPECT_EQ(items_of("规则筛选"), QStringList({"全部", problem(records[1], checked_.girls),
                                                 problem(records[10], checked_.part),
                                                 problem(records[2], program_.fields.district)}))
        << "the rules found, in the rules' order";
}

TEST_P(DataCheckTest, SaysSoWhenNothingIsFoundOrThereIsNothingToCheck) {
    const std::pair<std::vector<Record>, QString> cases[] = {
        {{sound(1), sound(2), sound(3)}, QStringLiteral("检查了 3 条记录，未发现问题。")},
        {{}, QStringLiteral("汇总数据文件中没有记录，没有可检查的。")},
    };
    for (const auto& [records, said] : cases) {
        SCOPED_TRACE(said.toStdString());
        store_records(records);
        open_check();
        EXPECT_EQ(table().model()->rowCount(), 0);
        EXPECT_EQ(count_line(), said);
        // The first case has three records of 甲区, yet the drop-down does not offer it: districts
        // come from the findings, not from the records.
        EXPECT_EQ(items_of("区县筛选"), QStringList({"全部区县"}));
        // Closing destroys the window rather than hiding it, once the pending events have been
        // handled. The next case therefore opens a new window with no state left from this one.
        check_window()->close();
        QApplication::processEvents();
        EXPECT_EQ(check_window(), nullptr) << "closed, the window is gone";
    }
}

TEST_P(DataCheckTest, SortsTheRecordNumberAsANumber) {
    store_records(summary());
    open_check();
    // Sorted as texts, 10 and 11 would come before 2. The list opens in ascending order by this
    // column, so the first click on its header turns the order round.
    EXPECT_THAT(column(0), ElementsAre("2", "3", "10", "11", "11"));
    click_header(0);
    EXPECT_THAT(column(0), ElementsAre("11", "11", "10", "3", "2"));
    click_header(1);
    // A click on another column starts ascending. The readings are jia, wai, yi, which puts 外区
    // between the other two.
    EXPECT_THAT(column(1), ElementsAre("甲区", "外区", "乙区", "乙区", "乙区")) << "by pinyin";
}

TEST_P(DataCheckTest, FiltersByDistrictAndRuleAndCountsWhatIsShown) {
    const std::vector<Record> records = summary();
    store_records(records);
    open_check();
    const QString girls = problem(records[1], checked_.girls);
    struct Case {
        QString district;
        QString rule;
        std::vector<QString> numbers;
    };
    // Both filters must hold at once. 乙区 has record 2 once and record 11 twice; adding the girls
    // rule drops record 11's other finding. The last case takes both filters back and must bring
    // back all five rows.
    const Case cases[] = {
        {"乙区", "全部", {"2", "11", "11"}},
        {"乙区", girls, {"2", "11"}},
        {"全部区县", girls, {"2", "10", "11"}},
        {"外区", girls, {}},
        {"外区", "全部", {"3"}},
        {"全部区县", "全部", {"2", "3", "10", "11", "11"}},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE((given.district + " " + given.rule).toStdString());
        driver_.pick_item(QStringLiteral("区县筛选"), given.district);
        driver_.pick_item(QStringLiteral("规则筛选"), given.rule);
        EXPECT_THAT(column(0), ElementsAreArray(given.numbers));
        // The filters change the last figure alone. The records checked, the records with problems
        // and the findings in all keep describing the whole summary.
        EXPECT_EQ(count_line(),
                  QStringLiteral("检查了 11 条记录：4 条有问题，共 5 处。当前显示 %1 处。")
                      .arg(given.numbers.size()));
    }
}

TEST_P(DataCheckTest, AFindingOpenedShowsItsRecordWithItsBoxMarkedUntilTheNextDisplay) {
    const std::vector<Record> records = summary();
    store_records(records);
    open_check();
    // Sorted the other way and filtered, the rows are no longer in the summary's order.
    click_header(0);
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("乙区"));
    // The rows now run 11, 11, 2. Opening by the row's position in the summary would show some
    // other record, so this shows that the row is traced back through sort and filter.
    expect_messages([&] { double_click(row_of(11, label(checked_.part))); }, {});
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_FALSE(control("标签44").isVisible());
    EXPECT_EQ(text_of("编辑框1"), named("11"));
    EXPECT_EQ(text_of(checked_.part_box), QStringLiteral("99"));
    EXPECT_THAT(marked_controls(), ElementsAre(checked_.part_box));
    EXPECT_TRUE(check_window()->isVisible()) << "the list stays open";

    // Enter on another row moves the mark with the record.
    expect_messages([&] { press_enter_on(row_of(2, label(checked_.girls))); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("2"));
    EXPECT_THAT(marked_controls(), ElementsAre(checked_.girls_box));

    // The steps go on from the record shown, which no box marks any more.
    expect_messages([this] { click(program_.next_button); }, {});
    // Record 2 was shown, and the next is record 3 of the summary, though the list is filtered to
    // 乙区 and does not show it. Stepping ignores the list's order and filter.
    EXPECT_EQ(text_of("编辑框1"), named("3"));
    EXPECT_THAT(marked_controls(), IsEmpty());

    // Leaves record 3's finding as the single row, so row 0 is certain. Its field is shown in a
    // drop-down instead of an edit box, and that is marked in the same way.
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("外区"));
    expect_messages([&] { double_click(0); }, {});
    EXPECT_EQ(drop_down("组合框1").currentText(), QStringLiteral("外区"));
    EXPECT_THAT(marked_controls(), ElementsAre("组合框1"));
    expect_messages([this] { menu("浏览数据"); }, {});
    EXPECT_THAT(marked_controls(), IsEmpty());
}

TEST_P(DataCheckTest, AFieldNoControlShowsMarksNothing) {
    store_records(summary());
    // The record is asked for directly, because no finding of this summary falls on the field
    // tested below. The cast to a reference throws if the window is not of that class, which fails
    // the test.
    auto& bureau = dynamic_cast<ui::BureauWindow&>(window_);
    // Marks a box first, so that the empty result further down also shows that the old mark was
    // taken away, not just that no new one was set.
    bureau.show_summary_record(2, checked_.girls);
    EXPECT_THAT(marked_controls(), ElementsAre(checked_.girls_box));
    // The verdict date is stored with the verdict and shown nowhere.
    bureau.show_summary_record(3, program_.fields.verdict_date);
    EXPECT_EQ(text_of("编辑框1"), named("3"));
    EXPECT_THAT(marked_controls(), IsEmpty());
}

TEST_P(DataCheckTest, AFindingOpenedOverAnArchiveShowsTheSummarysRecord) {
    store_records(summary());
    // The archive has four records, so record 10 can come from the summary alone. Were the number
    // looked up in the archive being browsed, this finding could not be shown.
    make_file(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")),
              {sound(1), sound(2), sound(3), sound(4)});
    expect_messages([this] { menu(year_item(2020)); }, {});
    open_check();
    expect_messages([&] { double_click(row_of(10, label(checked_.girls))); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("10"));
    // summary() builds the same records at each call, so a fresh one can stand for what was
    // stored. Index 9 is record 10.
    EXPECT_EQ(text_of(checked_.girls_box), field(summary()[9], checked_.girls));
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("11")) << "the steps go through the summary";
}

TEST_P(DataCheckTest, FollowsTheSummaryAfterAVerdictOrAnImportKeepingItsFilters) {
    std::vector<Record> records = summary();
    store_records(records);
    open_check();
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("乙区"));
    EXPECT_THAT(column(0), ElementsAre("2", "11", "11"));

    // Another writer mends record 2; the verdict stored in the window tells the list.
    records[1] = sound(2, QStringLiteral("乙区"));
    store_records(records);
    EXPECT_THAT(column(0), ElementsAre("2", "11", "11")) << "nothing told the list yet";
    expect_messages([this] { menu("年检操作"); }, {});
    save_verdict(QStringLiteral("合格"), {verdict_saved(QStringLiteral("合格"))});
    // Record 2 no longer has a finding, which takes the count from 4 records and 5 findings to 3
    // and 4. The filter on 乙区 leaves the two of record 11.
    EXPECT_THAT(column(0), ElementsAre("11", "11"));
    EXPECT_EQ(drop_down("区县筛选").currentText(), QStringLiteral("乙区"));
    EXPECT_EQ(count_line(),
              QStringLiteral("检查了 11 条记录：3 条有问题，共 4 处。当前显示 2 处。"));

    // An import adds a record of 乙区 that breaks a rule.
    start_import(ui::Answer::no);
    import_expecting(outside_file(QStringLiteral("2021年上报.edb"),
                                  {too_many_girls(sound(12, QStringLiteral("乙区")))}),
                     import_messages({true}));
    // The new record brings one finding, so 3 and 4 become 4 and 5 over 12 records, and the rows
    // of 乙区 go from 2 to 3.
    EXPECT_THAT(column(0), ElementsAre("11", "11", "12"));
    EXPECT_EQ(count_line(),
              QStringLiteral("检查了 12 条记录：4 条有问题，共 5 处。当前显示 3 处。"));

    // Emptied of 乙区's findings, the chosen district stays chosen and shows none.
    start_import(ui::Answer::yes);
    EXPECT_THAT(column(0), IsEmpty());
    EXPECT_EQ(drop_down("区县筛选").currentText(), QStringLiteral("乙区"));
    EXPECT_EQ(count_line(), QStringLiteral("汇总数据文件中没有记录，没有可检查的。"));
}

TEST_P(DataCheckTest, OpenedAgainTheWindowIsRaisedAndCheckedAgain) {
    std::vector<Record> records = summary();
    store_records(records);
    open_check();
    // Kept to compare with the window found after the second opening. The count of windows by that
    // name then rules out a second one besides it.
    QWidget* first = check_window();
    // Record 12 is added to the file behind the open window, so its row can appear only if opening
    // again runs a new check.
    records.push_back(too_many_girls(sound(12)));
    store_records(records);
    open_check();
    EXPECT_EQ(check_window(), first);
    EXPECT_EQ(window_.findChildren<QWidget*>(QStringLiteral("数据检查")).size(), 1);
    EXPECT_THAT(column(0), ElementsAre("2", "3", "10", "11", "11", "12"));
}

TEST_P(DataCheckTest, ExportsTheRowsShownInTheOrderShown) {
    store_records(summary());
    open_check();
    // Sorted in reverse and filtered to three rows, the table differs from the full list in both
    // order and content, so an export of the unsorted or unfiltered findings would not match.
    click_header(0);
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("乙区"));
    const std::vector<QStringList> shown = shown_rows();
    ASSERT_EQ(shown.size(), 3U);
    const QString path = dir_.file(QStringLiteral("数据/检查.csv"));
    dialogs_.answer_save_file(path);
    expect_messages([this] { click("导出…"); },
                    {ok_message(QStringLiteral("已导出：%1").arg(QDir::toNativeSeparators(path)))});
    ASSERT_EQ(dialogs_.save_dialogs().size(), 1U);
    // The suggested name ends in .xls while the answer given ends in .csv: the text format checked
    // below goes with the path chosen, not with the suggestion.
    EXPECT_EQ(dialogs_.save_dialogs()[0].suggested, dir_.file(QStringLiteral("数据/数据检查.xls")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte-order mark for Excel and WPS";
    // Skips the three bytes of the mark, then drops the empty piece a final line end leaves. That
    // makes four lines: the header and the three rows shown.
    QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("序号,区县,名称,编码,字段,问题"));
    // The header was taken off the front above, so line n belongs to row n. Splitting at commas
    // alone works as long as no cell holds a comma, which would need quoting.
    for (std::size_t n = 0; n < shown.size(); ++n) {
        EXPECT_EQ(lines[int(n)].split(QLatin1Char(',')), shown[n]);
    }
}

TEST_P(DataCheckTest, ClosedDuringItsCheckTheWindowGoesAndNothingArrives) {
    // A summary that breaks rules, and one that cannot be read, which a window that showed
    // nothing yet would tell.
    const bool unreadable[] = {false, true};
    for (const bool damaged : unreadable) {
        SCOPED_TRACE(damaged);
        store_records(summary());
        // The check will fail on this file, and its result reaches a window already closed. That
        // must bring no message box either.
        if (damaged) replace_with_text(dir_.local_record_file());
        // Straight from the season's work, so that no event passes before the close.
        window_.findChild<ui::SeasonWork*>()->data_check();
        // A QPointer turns null when its object is destroyed, so the test can ask whether the
        // window is gone without touching freed memory.
        const QPointer<QWidget> window = check_window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(count_line(), QStringLiteral("正在读取…"));
        window->close();
        // The check ends and sends what it found before the window is gone.
        QThreadPool::globalInstance()->waitForDone();
        test_support::finish_readings();
        EXPECT_TRUE(window.isNull());
        EXPECT_THAT(dialogs_.take_messages(), IsEmpty());
    }
}

// 300 findings, one a record, and far down the table, below the rows a view measures of itself,
// the widest name: the names' column fits it, up to a width of its own, and the column 问题
// takes the rest of the window.
TEST_P(DataCheckTest, TheColumnsFitTheWidestTextOfTheWholeTable) {
    struct Case {
        QString name;
        bool capped;
    };
    // The first name has 13 characters and must fit the column whole; the second has 27 and goes
    // past the widest width allowed, so the column stops there.
    const Case cases[] = {
        {QStringLiteral("丙开发区第二实验幼儿园分部"), false},
        {QStringLiteral("丙开发区教育和体育局直属第二实验幼儿园东部园区分部小班"), true},
    };
    constexpr int far_down = 290;
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name.toStdString());
        std::vector<Record> records;
        for (int number = 1; number <= 300; ++number) {
            // Each record breaks the girls rule, which gives one row a record in the order of the
            // numbers: record 290 is in row 289.
            records.push_back(too_many_girls(sound(number)));
        }
        field(records[far_down - 1], program_.fields.name) = given.name;
        store_records(records);
        open_check();
        QTableView& view = table();
        const QModelIndex widest = view.model()->index(row_of(far_down, label(checked_.girls)), 2);
        // row_of falls back to row 0 when it finds nothing. This stops the test before widths are
        // measured on the wrong cell.
        ASSERT_EQ(widest.data().toString(), given.name);
        const int cap = ui::widest_column(view);
        if (given.capped) {
            // Two conditions belong together: the column stands exactly at the cap, and the text
            // would have needed more. Without the second, a name that just happened to fit would
            // pass as capped.
            EXPECT_EQ(view.columnWidth(2), cap);
            EXPECT_GT(view.sizeHintForIndex(widest).width(), cap);
        } else {
            EXPECT_GE(view.columnWidth(2), view.sizeHintForIndex(widest).width());
            EXPECT_LT(view.columnWidth(2), cap);
        }
        EXPECT_EQ(widest.data(Qt::ToolTipRole).toString(), given.name) << "the whole name";
        const QHeaderView& header = *view.horizontalHeader();
        // The right edge of the last column meets the edge of the header's viewport, so there is
        // neither a gap after it nor anything to scroll sideways.
        EXPECT_EQ(header.sectionPosition(5) + header.sectionSize(5), header.viewport()->width())
            << "问题 takes the rest";
        EXPECT_GT(header.sectionSize(5), header.sectionSize(2));
        check_window()->close();
        QApplication::processEvents();
    }
}

TEST_P(DataCheckTest, ASummaryThatCannotBeOpenedIsToldAndOpensNoWindow) {
    const QString path = dir_.local_record_file();
    const std::pair<const char*, OpenError> cases[] = {
        {"", OpenError::missing},
        {"not a record file", OpenError::not_record_file},
    };
    for (const auto& [bytes, error] : cases) {
        SCOPED_TRACE(describe(error).toStdString());
        QFile::remove(path);
        if (*bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(bytes).repeated(400));
        }
        // With no list open yet, the reason is told in a message box. When a list is already open,
        // the same text goes to its count line instead, as the next test shows.
        expect_messages([this] { menu("数据检查"); },
                        {ok_message(QStringLiteral("汇总数据文件无法打开：%1：%2")
                                        .arg(QDir::toNativeSeparators(path), describe(error)))});
        EXPECT_EQ(check_window(), nullptr);
    }
}

TEST_P(DataCheckTest, AnOpenListWhoseSummaryCannotBeReadAgainListsNothingAndSaysWhy) {
    store_records(summary());
    open_check();
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("乙区"));
    const QString path = dir_.local_record_file();
    replace_with_text(path);
    // open_check expects no message box, so this also checks that an open window keeps the failure
    // to itself.
    open_check();
    EXPECT_THAT(column(0), IsEmpty());
    const QString said =
        QStringLiteral("汇总数据文件无法打开：%1：%2")
            .arg(QDir::toNativeSeparators(path), describe(OpenError::not_record_file));
    EXPECT_EQ(count_line(), said);
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("全部区县"));
    EXPECT_EQ(count_line(), said) << "a filter leaves the reason shown";
}

// The summary against two archives: 2020's holds the summary as it is; 2025's has no record 7,
// no girls in record 5, and a unit of 乙区 with 500 children that is gone this year.
class DataCheckAgainstYearTest : public DataCheckTest {
protected:
    // Stores the summary and both archives before a test opens the check, so the years are there
    // to be offered. The sheets in unmarked_ were noted earlier, during construction.
    void SetUp() override {
        records_ = summary();
        store_records(records_);
        make_file(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")), records_);
        std::vector<Record> last_year = records_;
        field(last_year[4], checked_.girls) = QStringLiteral("0");
        // Index 6 is record 7. The records after it move up one place in the archive but bring no
        // changes in the tests below, so records cannot be matched by their position in the file.
        last_year.erase(last_year.begin() + 6);
        // Its name and code are those of no summary record, so it has no partner this year. It
        // gets no row of its own and is felt through the children of 乙区.
        Record gone = program_.unit(named(QStringLiteral("旧")), QStringLiteral("100000099"),
                                    QStringLiteral("乙区"));
        field(gone, program_.fields.children) = QStringLiteral("500");
        last_year.push_back(gone);
        make_file(dir_.file(QStringLiteral("历年数据/2025年汇总.edb")), last_year);
    }
    // Works out the text of the district row on its own. Records 2 and 11 are the summary's only
    // ones in 乙区, and the unit now gone adds 500 to last year's sum. With 30 children in each,
    // that would be 560 then against 60 now. change_text takes the older figure first.
    QString children_total_text() const {
        const auto total = [this](const std::vector<int>& numbers, int more) {
            int sum = more;
            for (const int number : numbers) {
                sum += field(records_[std::size_t(number - 1)], program_.fields.children).toInt();
            }
            return sum;
        };
        const int now = total({2, 11}, 0);
        const int then = total({2, 11}, 500);
        return analysis::change_text(checked_.kind, program_.fields.children, QString::number(then),
                                     QString::number(now));
    }

    std::vector<Record> records_;
};

TEST_P(DataCheckAgainstYearTest, AYearChosenAddsTheChangesUnderOneRuleAndKeepsItOnRefresh) {
    open_check();
    // Archives are offered with the newest year first, after the entry for no comparison, which is
    // chosen at the start.
    EXPECT_EQ(items_of("对比年份"), QStringList({"不比较", "2025年", "2020年"}));
    EXPECT_EQ(drop_down("对比年份").currentText(), QStringLiteral("不比较"));
    EXPECT_THAT(column(0), ElementsAre("2", "3", "10", "11", "11")) << "no comparison at first";

    choose_year(QStringLiteral("2025年"));
    const QString comparison = QStringLiteral("与上年比较");
    // The earlier figure comes first: last year's 0, then the girls record 5 has now.
    const QString girls_change = analysis::change_text(checked_.kind, checked_.girls, "0",
                                                       field(records_[4], checked_.girls));
    const QString no_counterpart = analysis::no_counterpart_text(checked_.kind);
    EXPECT_THAT(column(0), ElementsAre("2", "3", "5", "7", "10", "11", "11", ""))
        << "a district's total after every record";
    EXPECT_THAT(
        column(5),
        ElementsAre(problem(records_[1], checked_.girls),
                    problem(records_[2], program_.fields.district), girls_change, no_counterpart,
                    problem(records_[9], checked_.girls), problem(records_[10], checked_.girls),
                    problem(records_[10], checked_.part), children_total_text()));
    EXPECT_EQ(shown_rows().back(),
              QStringList({"", "乙区", "（区县合计）", "", label(program_.fields.children),
                           children_total_text()}));
    // A record without a counterpart has no changed figure to point at, so its row carries the
    // label of the key field.
    EXPECT_EQ(shown_rows()[3].at(4), label(program_.fields.key));
    // Record 5 raises the records with problems from 4 to 5. Its change and the district total
    // raise the findings from 5 to 7; the total belongs to no record. Record 7 is counted apart,
    // as it is no problem, but its row is shown, hence 8 rows.
    EXPECT_EQ(
        count_line(),
        QStringLiteral("检查了 11 条记录：5 条有问题，共 7 处。与2025年的存档比较：增加 2 处"
                       "（其中区县合计 1 处）；另列出 1 条%1的记录，不算问题。当前显示 8 处。")
            .arg(no_counterpart));
    EXPECT_EQ(items_of("规则筛选"),
              QStringList({"全部", problem(records_[1], checked_.girls),
                           problem(records_[10], checked_.part),
                           problem(records_[2], program_.fields.district), comparison}));

    // Every row of the comparison is of the one rule, whatever its text; filtered with a district.
    driver_.pick_item(QStringLiteral("规则筛选"), comparison);
    EXPECT_THAT(column(0), ElementsAre("5", "7", ""));
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("乙区"));
    // Records 5 and 7 are of 甲区, so the total of 乙区 is what remains of the comparison here.
    EXPECT_THAT(column(0), ElementsAre(""));
    driver_.pick_item(QStringLiteral("区县筛选"), QStringLiteral("全部区县"));

    // The year as it was: nothing changed, nothing added.
    driver_.pick_item(QStringLiteral("规则筛选"), QStringLiteral("全部"));
    choose_year(QStringLiteral("2020年"));
    EXPECT_THAT(column(0), ElementsAre("2", "3", "10", "11", "11"));
    EXPECT_TRUE(count_line().contains(QStringLiteral("与2020年的存档比较：没有异常的变化。")))
        << count_line().toStdString();

    // Another writer gives record 5 last year's girls; the verdict stored tells the list, which
    // compares with the year still chosen.
    choose_year(QStringLiteral("2025年"));
    driver_.pick_item(QStringLiteral("规则筛选"), comparison);
    // Now equal to the figure in the 2025 archive, so record 5 has no change left to report, while
    // record 7 and the district total stay.
    field(records_[4], checked_.girls) = QStringLiteral("0");
    store_records(records_);
    expect_messages([this] { menu("年检操作"); }, {});
    save_verdict(QStringLiteral("合格"), {verdict_saved(QStringLiteral("合格"))});
    EXPECT_EQ(drop_down("对比年份").currentText(), QStringLiteral("2025年"));
    EXPECT_THAT(column(0), ElementsAre("7", ""));

    // Without comparison the rule chosen stays chosen, as a district does, and shows nothing.
    choose_year(QStringLiteral("不比较"));
    // The rule is kept in the drop-down although no finding belongs to it any more, so the list is
    // empty until another rule is picked.
    EXPECT_EQ(drop_down("规则筛选").currentText(), comparison);
    EXPECT_THAT(column(0), IsEmpty());
    driver_.pick_item(QStringLiteral("规则筛选"), QStringLiteral("全部"));
    EXPECT_EQ(count_line(),
              QStringLiteral("检查了 11 条记录：4 条有问题，共 5 处。当前显示 5 处。"));
}

TEST_P(DataCheckAgainstYearTest, AYearChosenWhileACheckRunsShowsOnlyTheNewerYearsCheck) {
    open_check();
    // Set up after the first check has arrived, so its reset is not counted. From here on each
    // result that reaches the table resets the model once.
    QSignalSpy arrived(table().model(), &QAbstractItemModel::modelReset);
    QComboBox& years = drop_down("对比年份");
    // 2020 and at once 2025, before the check of 2020 could arrive.
    years.setCurrentIndex(years.findText(QStringLiteral("2020年")));
    EXPECT_EQ(count_line(), QStringLiteral("正在重新检查…"));
    years.setCurrentIndex(years.findText(QStringLiteral("2025年")));
    test_support::finish_readings();
    // Two resets would mean that the older year's result was shown for a moment, or even last if
    // it came later than the newer one.
    EXPECT_EQ(arrived.count(), 1) << "the check of 2020 was dropped";
    EXPECT_THAT(column(0), ElementsAre("2", "3", "5", "7", "10", "11", "11", ""));
    EXPECT_TRUE(count_line().contains(QStringLiteral("与2025年的存档比较：增加 2 处")))
        << count_line().toStdString();
}

TEST_P(DataCheckAgainstYearTest, AChangeOpenedShowsItsRecordAndADistrictsTotalOpensNothing) {
    open_check();
    choose_year(QStringLiteral("2025年"));
    // Turns the order round, which moves the district's total from the last row to the first,
    // where the double click on row 0 below finds it.
    click_header(0);
    expect_messages([&] { double_click(row_of(5, label(checked_.girls))); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("5"));
    EXPECT_THAT(marked_controls(), ElementsAre(checked_.girls_box));

    // The row has no record to open, so neither a message nor a change of display may follow:
    // record 5 and its marked box must be left as they were.
    expect_messages([&] { double_click(0); }, {});
    EXPECT_EQ(shown_rows().front().at(2), QStringLiteral("（区县合计）"));
    EXPECT_EQ(text_of("编辑框1"), named("5")) << "the record shown stays";
    EXPECT_THAT(marked_controls(), ElementsAre(checked_.girls_box));
}

TEST_P(DataCheckAgainstYearTest, AnArchiveThatCannotBeReadIsToldAndTheRulesStillListed) {
    open_check();
    choose_year(QStringLiteral("2025年"));
    const QString archive = dir_.file(QStringLiteral("历年数据/2025年汇总.edb"));
    // The year was chosen while its archive could still be read, so the second check runs with
    // 2025 chosen and meets the damaged file.
    replace_with_text(archive);
    open_check();
    // Rows 5 and 7 and the total came from the comparison and are gone. The findings of the rules
    // need only the summary and stay, and the reason takes the comparison's place in the count
    // line.
    EXPECT_THAT(column(0), ElementsAre("2", "3", "10", "11", "11"));
    EXPECT_EQ(count_line(),
              QStringLiteral("检查了 11 条记录：4 条有问题，共 5 处。2025年的存档无法打开：%1：%2。"
                             "当前显示 5 处。")
                  .arg(QDir::toNativeSeparators(archive), describe(OpenError::not_record_file)));
}

// The tests written for the base fixture do not run again under this one: each suite holds its own
// tests and needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(BothPrograms, DataCheckAgainstYearTest, both_programs(), ProgramName());

INSTANTIATE_TEST_SUITE_P(BothPrograms, DataCheckTest, both_programs(), ProgramName());

}  // namespace
}  // namespace inspection::bureau_windows
