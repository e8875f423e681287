// 年度对比 in both bureau programs: this year's district totals beside an archive year's, the
// records that came and went, another year chosen, the refresh after an import, the export as
// bureautool compare writes it, and no archive at all, after which the window closes.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>

#include "bureau_windows/programs.h"
#include "common/statistics/district_statistics.h"
#include "season_windows/season_window.h"

namespace inspection::season_windows {
namespace {

using bureau_windows::ok_message;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both the object name the window is found by and the title it is expected to show.
const QString window = QStringLiteral("年度对比");

// The tests share one small set of records in which only the number of children varies, so each
// expected total can be worked out by hand.
class YearComparisonTest : public SeasonWindowTest {
protected:
    // Counted from 1, because the comparison's rows begin with the whole city, 全市, ahead of the
    // districts.
    QString first_district() const { return statistics::statistics_names()[1]; }
    QString second_district() const { return statistics::statistics_names()[2]; }
    // The record is taken by value, so the change touches only this copy.
    Record with_children(Record record, int children) const {
        field(record, program_.fields.children) = QString::number(children);
        return record;
    }
    // The code, name and district stay the same in every year. That makes it one record with
    // changing figures, neither new nor gone.
    Record a(int children) const {
        return with_children(unit(named("甲"), QStringLiteral("370200001"), first_district()),
                             children);
    }
    // Found in the 2020 archive only, so against that year it is listed as gone.
    Record b() const {
        return with_children(unit(named("乙"), QStringLiteral("370200002"), second_district()), 5);
    }
    // Found in this year's records only, so it is new against either archive. It shares its
    // district with b(), which lets one replace the other in the totals.
    Record c() const {
        return with_children(unit(named("丙"), QStringLiteral("370200003"), second_district()), 7);
    }

    // 2019: a (10 children); 2020: a (20), b (5); this year: a (30), c (7).
    QString small_season() {
        // The years offered in the window match the years these file names begin with.
        archive(QStringLiteral("2019年汇总.edb"), {a(10)});
        const QString archive_2020 = archive(QStringLiteral("2020年汇总.edb"), {a(20), b()});
        store_records({a(30), c()});
        return archive_2020;
    }
    // An empty list means that the window has to open without any message.
    void open_expecting(const std::vector<Message>& messages) {
        expect_messages([this] { menu("年度对比"); }, messages);
    }
    std::vector<QStringList> figures() { return table(window, QStringLiteral("对比表")).rows; }
    // The rows of a district and item.
    QStringList row_of(const QString& district, const QString& item) {
        // The first match is returned. When there is none the list is empty, so a comparison with
        // the expected cells fails and nothing is read out of range.
        for (const QStringList& row : figures()) {
            if (row[0] == district && row[1] == item) return row;
        }
        return {};
    }
    // The rows of the whole city whose figures are not all 0, but the records counted.
    std::vector<QStringList> city_figures_changed() {
        std::vector<QStringList> rows;
        for (const QStringList& row : figures()) {
            // Cells 2 and 3 are this year's and the archive year's figures. With small_season()
            // this leaves a single row, the children, so a test can take the item's name from it
            // and need not know it.
            if (row[0] == QStringLiteral("全市") && row[1] != QStringLiteral("记录数") &&
                (row[2] != "0" || row[3] != "0")) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    void choose_year(const QString& year) {
        // The chosen archive is read on a worker, so the tables may be read only after the wait.
        driver_.pick_item(QStringLiteral("年份"), year);
        test_support::finish_readings();
    }
};

TEST_P(YearComparisonTest, ShowsTheLatestArchiveYearBesideThisYearWithTheChanges) {
    // The path of the newer archive is kept, since that year is the one compared on opening.
    const QString archive_2020 = small_season();
    open_expecting({});
    EXPECT_EQ(open_window(window).windowTitle(), window);
    auto& years = in_window<QComboBox>(window, QStringLiteral("年份"));
    ASSERT_EQ(years.count(), 2);
    // The newest year comes first, whatever order the archives were written in.
    EXPECT_EQ(years.itemText(0), QStringLiteral("2020年"));
    EXPECT_EQ(years.itemText(1), QStringLiteral("2019年"));
    EXPECT_EQ(years.currentText(), QStringLiteral("2020年"));
    EXPECT_THAT(in_window<QLabel>(window, QStringLiteral("说明")).text().toStdString(),
                ::testing::HasSubstr(QDir::toNativeSeparators(archive_2020).toStdString()));
    EXPECT_EQ(table(window, QStringLiteral("对比表")).columns,
              (QStringList{"区县", "项目", "本年", "2020年", "增减", "增减（%）"}));
    // One record came and one went, so the count stays 2 and the change is 0; only the two lists
    // further down show the exchange.
    EXPECT_EQ(figures().front(), (QStringList{"全市", "记录数", "2", "2", "0", "0.0"}));
    EXPECT_EQ(row_of(first_district(), "记录数"),
              (QStringList{first_district(), "记录数", "1", "1", "0", "0.0"}));
    // A district without records in either year has an empty percentage, not 0.0, as there is no
    // archive figure to divide by.
    EXPECT_EQ(row_of(statistics::statistics_names()[3], "记录数"),
              (QStringList{statistics::statistics_names()[3], "记录数", "0", "0", "0", ""}));
    const std::vector<QStringList> changed = city_figures_changed();
    ASSERT_EQ(changed.size(), 1u);
    // This year 30 + 7 = 37 and in 2020 20 + 5 = 25, so the change is 12, and 12 / 25 is 48.0 %.
    EXPECT_EQ(changed[0].mid(2), (QStringList{"37", "25", "12", "48.0"}));
    EXPECT_EQ(row_of(first_district(), changed[0][1]).mid(2),
              (QStringList{"30", "20", "10", "50.0"}));
    // The totals are compared by district, not by record: the 7 of c() stand against the 5 of b(),
    // and 2 / 5 is 40.0 %.
    EXPECT_EQ(row_of(second_district(), changed[0][1]).mid(2),
              (QStringList{"7", "5", "2", "40.0"}));

    EXPECT_EQ(table(window, QStringLiteral("新增表")).columns, list_columns());
    // a() is in both years and so appears in neither list.
    EXPECT_THAT(table(window, QStringLiteral("新增表")).rows,
                ElementsAre(listed(second_district(), named("丙"), "370200003")));
    EXPECT_THAT(table(window, QStringLiteral("减少表")).rows,
                ElementsAre(listed(second_district(), named("乙"), "370200002")));
}

TEST_P(YearComparisonTest, AnotherYearChosenIsComparedInstead) {
    small_season();
    open_expecting({});
    choose_year(QStringLiteral("2019年"));
    EXPECT_EQ(table(window, QStringLiteral("对比表")).columns[3], QStringLiteral("2019年"));
    // The 2019 archive holds a() alone: 2 records against 1 is an increase of 100.0 %.
    EXPECT_EQ(figures().front(), (QStringList{"全市", "记录数", "2", "1", "1", "100.0"}));
    // 37 against 10 is 27 more, or 270.0 %. If no row had changed, at() would throw and the test
    // would fail there.
    EXPECT_EQ(city_figures_changed().at(0).mid(2), (QStringList{"37", "10", "27", "270.0"}));
    EXPECT_THAT(table(window, QStringLiteral("新增表")).rows,
                ElementsAre(listed(second_district(), named("丙"), "370200003")));
    // The only record of 2019 still exists, so nothing has gone.
    EXPECT_THAT(table(window, QStringLiteral("减少表")).rows, IsEmpty());
}

TEST_P(YearComparisonTest, AnItemChosenShowsThatItemOfEveryDistrict) {
    small_season();
    open_expecting({});
    driver_.pick_item(QStringLiteral("项目"), QStringLiteral("记录数"));
    const std::vector<QStringList> rows = figures();
    // One row for each name, the whole city included. Without this check an empty table would pass
    // the loop below.
    ASSERT_EQ(rows.size(), std::size_t(statistics::statistics_names().size()));
    for (const QStringList& row : rows) EXPECT_EQ(row[1], QStringLiteral("记录数"));
}

TEST_P(YearComparisonTest, AnImportShowsAtOnceAndTheYearChosenStays) {
    small_season();
    open_expecting({});
    // 2019 is not the year chosen on opening, so a refresh that fell back to the default would be
    // noticed.
    choose_year(QStringLiteral("2019年"));
    start_import(ui::Answer::no);
    // b() is not among this year's records, so the import raises them from 2 to 3.
    import_expecting(outside_file(QStringLiteral("2021年上报数据库.edb"), {b()}),
                     import_messages({true}));
    EXPECT_EQ(in_window<QComboBox>(window, QStringLiteral("年份")).currentText(),
              QStringLiteral("2019年"));
    // 3 against the single record of 2019 is 2 more, or 200.0 %. Against 2020, with its 2 records,
    // the row would read differently.
    EXPECT_EQ(figures().front(), (QStringList{"全市", "记录数", "3", "1", "2", "200.0"}));
}

TEST_P(YearComparisonTest, WithoutAnyArchiveItSaysSoAndTheWindowCloses) {
    // Only this year's records are stored, and no archive is made.
    store_records({a(30)});
    open_expecting(
        {ok_message(QStringLiteral("历年数据中没有存档（%1），无法对比。")
                        .arg(QDir::toNativeSeparators(dir_.file(QStringLiteral("历年数据")))))});
    EXPECT_EQ(season_window(window), nullptr);
}

TEST_P(YearComparisonTest, AnArchiveThatCannotBeReadIsTold) {
    store_records({a(30)});
    // The year can still be told from the file name, so the archive is offered and fails only when
    // its content is read.
    const QString damaged = damaged_file(dir_.file(QStringLiteral("历年数据/2020年坏.edb")));
    dialogs_.answer_ok();
    menu("年度对比");
    const std::vector<Message> told = dialogs_.take_messages();
    ASSERT_EQ(told.size(), 1u);
    // The text after the second colon is the reason, which the test leaves open.
    EXPECT_TRUE(told[0].text.startsWith(
        QStringLiteral("2020年的存档无法打开：%1：").arg(QDir::toNativeSeparators(damaged))))
        << told[0].text.toStdString();
    EXPECT_EQ(season_window(window), nullptr);
}

// The tool's comparison table of the same directory, written by bureautool compare.
QByteArray tools_table(const QString& program_dir, const QString& path) {
    // The tool's path comes from the environment variable BUREAUTOOL, which has to be set for this
    // test.
    QProcess tool;
    tool.start(qEnvironmentVariable("BUREAUTOOL"),
               {QStringLiteral("--dir"), program_dir, QStringLiteral("compare"),
                QStringLiteral("2020"), QStringLiteral("--report"), path});
    // -1 waits without a time limit, so a tool that hangs holds up the test.
    tool.waitForFinished(-1);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(YearComparisonTest, ExportsTheComparisonAsBureautoolCompareWritesIt) {
    small_season();
    open_expecting({});
    // The ending chosen decides the format, so each is compared with a file the tool wrote under
    // the same ending. The suggested name ends in csv both times.
    for (const QString& ending : {QStringLiteral("csv"), QStringLiteral("xls")}) {
        const QByteArray exported =
            export_from(window, dir_.file(QStringLiteral("数据/对比.") + ending),
                        QStringLiteral("与2020年对比.csv"));
        // Both readers give empty bytes for a file that cannot be opened; this keeps two empty
        // results from passing as equal.
        EXPECT_GT(exported.size(), 100);
        EXPECT_EQ(exported, tools_table(dir_.path(), elsewhere_.filePath("tool." + ending)));
    }
}

// Each program gets its own run of every test above, with its own names and fields.
INSTANTIATE_TEST_SUITE_P(BothPrograms, YearComparisonTest, bureau_windows::both_programs(),
                         bureau_windows::ProgramName());

}  // namespace
}  // namespace inspection::season_windows
