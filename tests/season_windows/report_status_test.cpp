// 上报情况 in both bureau programs: the roster per district, who did not report and who was
// added, a roster of the user's choice, the refresh after the summary changes and the export.
#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>

#include "bureau_windows/programs.h"
#include "common/ui/season/column_widths.h"
#include "season_windows/season_window.h"

namespace inspection::season_windows {
namespace {

using bureau_windows::ok_message;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Stores an archive as the roster and a summary for this year, opens 上报情况 and compares its three
// tables with results worked out by hand from a few records. A unit in both files has reported,
// one only in the roster has not, and one only in the summary is new. The tests change one side at
// a time, by another roster, an import or a damaged file, and read the tables again through the
// fixture's helpers. These look the window up by name, so it must have been opened first.
const QString window = QStringLiteral("上报情况");
const QString 甲区 = QStringLiteral("甲区");
const QString 乙区 = QStringLiteral("乙区");

class ReportStatusTest : public SeasonWindowTest {
protected:
    // Five records with distinct codes: a, b and e lie in 甲区, c and d in 乙区. The counts expected
    // below follow from these letters, so moving a record to another district changes them
    // throughout.
    Record a() const { return unit(named("甲"), QStringLiteral("370200001"), 甲区); }
    Record b() const { return unit(named("乙"), QStringLiteral("370200002"), 甲区); }
    Record c() const { return unit(named("丙"), QStringLiteral("370200003"), 乙区); }
    Record d() const { return unit(named("丁"), QStringLiteral("370200004"), 乙区); }
    Record e() const { return unit(named("戊"), QStringLiteral("370200005"), 甲区); }

    // Last year's archive a, b, c (an older one with other records), this year's summary a, c,
    // d, e: b has not reported, d and e are new.
    QString small_season() {
        // Taking this older archive by mistake would show: with d and e as the roster the total
        // row would read 2, 2, 0, 2 instead of 3, 2, 1, 2.
        archive(QStringLiteral("2019年汇总.edb"), {d(), e()});
        const QString roster = archive(QStringLiteral("2020年汇总.edb"), {a(), b(), c()});
        store_records({a(), c(), d(), e()});
        return roster;
    }
    // An empty list means that opening the window must show no message at all.
    void open_expecting(const std::vector<Message>& messages) {
        expect_messages([this] { menu("上报情况"); }, messages);
    }
    QString roster_line() { return in_window<QLabel>(window, QStringLiteral("名册")).text(); }
    std::vector<QStringList> district_rows() {
        return table(window, QStringLiteral("上报表")).rows;
    }
    std::vector<QStringList> not_reported() {
        return table(window, QStringLiteral("未上报表")).rows;
    }
    std::vector<QStringList> added() { return table(window, QStringLiteral("新增表")).rows; }
};

TEST_P(ReportStatusTest, CountsTheLatestArchivePerDistrictAndListsWhoIsMissingAndWhoIsNew) {
    const QString roster = small_season();
    open_expecting({});
    QWidget& shown = open_window(window);
    EXPECT_EQ(shown.windowTitle(), window);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_THAT(roster_line().toStdString(),
                ::testing::HasSubstr(QDir::toNativeSeparators(roster).toStdString()));
    EXPECT_EQ(table(window, QStringLiteral("上报表")).columns,
              (QStringList{"区县", "名册", "已上报", "未上报", "新增"}));
    // The total row comes first. The roster a, b, c makes 3; a and c are in the summary, so 2 have
    // reported; b is missing, 1; d and e are new, 2.
    const std::vector<QStringList> rows = district_rows();
    ASSERT_EQ(rows.size(), 3u);
    // 已上报 counts the roster's records in the summary, so that 名册 = 已上报 + 未上报.
    EXPECT_EQ(rows[0], (QStringList{"全市", "3", "2", "1", "2"}));
    // 甲区 has a and b in the roster, a reported, b missing and e new; 乙区 has c in the roster and
    // reported, and d new. The order of the districts is left open here.
    EXPECT_THAT(std::vector<QStringList>(rows.begin() + 1, rows.end()),
                UnorderedElementsAre(QStringList{甲区, "2", "1", "1", "1"},
                                     QStringList{乙区, "1", "1", "0", "1"}));
    EXPECT_EQ(table(window, QStringLiteral("未上报表")).columns, list_columns());
    EXPECT_EQ(table(window, QStringLiteral("新增表")).columns, list_columns());
    EXPECT_THAT(not_reported(), ElementsAre(listed(甲区, named("乙"), "370200002")));
    EXPECT_THAT(added(), UnorderedElementsAre(listed(乙区, named("丁"), "370200004"),
                                              listed(甲区, named("戊"), "370200005")));
}

TEST_P(ReportStatusTest, OpeningItAgainRaisesTheWindowOpen) {
    small_season();
    open_expecting({});
    QWidget* first = season_window(window);
    open_expecting({});
    EXPECT_EQ(season_window(window), first);
    // Counts the main window's direct children of that name, so a second window left behind the
    // first would be noticed even though the lookup finds the old one.
    EXPECT_EQ(window_.findChildren<QWidget*>(window, Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_P(ReportStatusTest, ARosterChosenTakesThePlaceOfTheArchive) {
    small_season();
    open_expecting({});
    // With a, b, d as the roster, a and d have reported, b is missing, c and e are new. The totals
    // equal those of the archive, so the total row alone can't show the change; the 新增 list can,
    // with 丙 in the place of 丁.
    const QString chosen = outside_file(QStringLiteral("名册.edb"), {a(), b(), d()});
    dialogs_.answer_open_file(chosen);
    press(window, QStringLiteral("选择名册…"));
    EXPECT_EQ(dialogs_.open_file_filters().back(), QStringLiteral("数据库文件（*.edb)|*.edb"));
    EXPECT_EQ(dialogs_.open_file_titles().back(), QStringLiteral("选择名册"));
    EXPECT_THAT(roster_line().toStdString(),
                ::testing::HasSubstr(QDir::toNativeSeparators(chosen).toStdString()));
    EXPECT_EQ(district_rows().front(), (QStringList{"全市", "3", "2", "1", "2"}));
    EXPECT_THAT(not_reported(), ElementsAre(listed(甲区, named("乙"), "370200002")));
    EXPECT_THAT(added(), UnorderedElementsAre(listed(乙区, named("丙"), "370200003"),
                                              listed(甲区, named("戊"), "370200005")));
    EXPECT_THAT(dialogs_.take_messages(), ::testing::IsEmpty());
}

// A roster holding a kindergarten twice counts it once, in its rows and in the line above them.
TEST_P(ReportStatusTest, AUnitTheRosterHoldsTwiceCountsOnce) {
    small_season();
    open_expecting({});
    // Three records but two units: a counts once.
    const QString chosen = outside_file(QStringLiteral("名册.edb"), {a(), a(), b()});
    dialogs_.answer_open_file(chosen);
    press(window, QStringLiteral("选择名册…"));
    // The line gives both numbers, 3 records and 2 units, and the noun after the second depends on
    // the program, kindergartens in kgsummary and preschool classes in the other.
    EXPECT_EQ(roster_line(),
              QStringLiteral("名册：%1（3 条记录，重复的只算一次：2 %2）")
                  .arg(QDir::toNativeSeparators(chosen),
                       program_.name == std::string("kgsummary") ? "所幼儿园" : "个学前班"));
    // Against the summary a, c, d, e only a has reported, b is missing, and c, d, e are new. 乙区
    // has no unit in this roster but still gets a row, because c and d are new there. The rows are
    // compared in order.
    EXPECT_EQ(district_rows(), (std::vector<QStringList>{{"全市", "2", "1", "1", "3"},
                                                         {甲区, "2", "1", "1", "1"},
                                                         {乙区, "0", "0", "0", "2"}}));
    EXPECT_THAT(not_reported(), ElementsAre(listed(甲区, named("乙"), "370200002")));
}

TEST_P(ReportStatusTest, ARosterThatCannotBeReadIsToldAndTheRosterShownStays) {
    small_season();
    open_expecting({});
    const QString damaged = damaged_file(elsewhere_.filePath(QStringLiteral("坏.edb")));
    // Two answers for one press: the file chosen, then OK to the message that it can't be opened.
    dialogs_.answer_open_file(damaged);
    dialogs_.answer_ok();
    press(window, QStringLiteral("选择名册…"));
    const std::vector<Message> told = dialogs_.take_messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].text.startsWith(
        QStringLiteral("名册无法打开：%1：").arg(QDir::toNativeSeparators(damaged))))
        << told[0].text.toStdString();
    // Still the counts of the archive a, b, c: a failed choice must not clear or replace what is
    // shown.
    EXPECT_EQ(district_rows().front(), (QStringList{"全市", "3", "2", "1", "2"}));
    EXPECT_THAT(not_reported(), ElementsAre(listed(甲区, named("乙"), "370200002")));
}

TEST_P(ReportStatusTest, AnArchiveThatCannotBeReadIsToldAndTheWindowOffersAnotherRoster) {
    store_records({a()});
    // The file lies in 历年数据 under a name that begins with 2020年, so it is taken as the roster, and
    // the failure comes on opening the window, before any choice by the user.
    const QString damaged = damaged_file(dir_.file(QStringLiteral("历年数据/2020年坏.edb")));
    dialogs_.answer_ok();
    menu("上报情况");
    const std::vector<Message> told = dialogs_.take_messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].text.startsWith(
        QStringLiteral("名册无法打开：%1：").arg(QDir::toNativeSeparators(damaged))));
    // The window stays open with empty tables and 导出… disabled, and its roster line points to
    // 选择名册, the way on from here.
    EXPECT_THAT(roster_line().toStdString(), ::testing::HasSubstr("选择名册"));
    EXPECT_THAT(district_rows(), ::testing::IsEmpty());
    EXPECT_FALSE(in_window<QPushButton>(window, QStringLiteral("导出…")).isEnabled());
}

TEST_P(ReportStatusTest, WithoutAnyRosterTheWindowSaysSoAndListsNothing) {
    store_records({a(), c()});
    // Having no roster is no error: no message is told, and the window itself says so.
    open_expecting({});
    EXPECT_THAT(roster_line().toStdString(), ::testing::HasSubstr("没有名册"));
    EXPECT_THAT(district_rows(), ::testing::IsEmpty());
    EXPECT_THAT(not_reported(), ::testing::IsEmpty());
    EXPECT_THAT(added(), ::testing::IsEmpty());
    EXPECT_FALSE(in_window<QPushButton>(window, QStringLiteral("导出…")).isEnabled());
    // The roster chosen then fills it.
    dialogs_.answer_open_file(outside_file(QStringLiteral("名册.edb"), {a(), b()}));
    press(window, QStringLiteral("选择名册…"));
    // Roster a, b against summary a, c: a has reported, b is missing, c is new. The choice also
    // enables 导出….
    EXPECT_EQ(district_rows().front(), (QStringList{"全市", "2", "1", "1", "1"}));
    EXPECT_TRUE(in_window<QPushButton>(window, QStringLiteral("导出…")).isEnabled());
}

TEST_P(ReportStatusTest, ASummaryThatCannotBeOpenedIsToldAndTheWindowCloses) {
    small_season();
    // Damages the summary after small_season() has stored it; the roster stays readable, so the
    // message can only concern the summary.
    damaged_file(dir_.local_record_file());
    dialogs_.answer_ok();
    menu("上报情况");
    const std::vector<Message> told = dialogs_.take_messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(
        told[0].text.startsWith(QStringLiteral("汇总数据文件无法打开：%1：")
                                    .arg(QDir::toNativeSeparators(dir_.local_record_file()))));
    // Unlike a bad roster, which the user can replace in the window, a summary that can't be read
    // leaves no window open.
    EXPECT_EQ(season_window(window), nullptr);
}

TEST_P(ReportStatusTest, AnImportShowsAtOnceInTheOpenWindow) {
    small_season();
    open_expecting({});
    start_import(ui::Answer::no);
    // Imports b, the one unit missing. The window is neither reopened nor refreshed by the test,
    // yet reported goes from 2 to 3 and missing from 1 to 0, while d and e stay new.
    import_expecting(outside_file(QStringLiteral("2021年甲区上报数据库.edb"), {b()}),
                     import_messages({true}));
    EXPECT_EQ(district_rows().front(), (QStringList{"全市", "3", "3", "0", "2"}));
    EXPECT_THAT(not_reported(), ::testing::IsEmpty());
}

TEST_P(ReportStatusTest, ExportsWhoDidNotReportAndWhoWasAddedAsTheToolsIntakeReportDoes) {
    const QString roster = small_season();
    open_expecting({});
    const QByteArray bytes = export_from(window, dir_.file(QStringLiteral("数据/上报.csv")),
                                         QStringLiteral("上报情况.csv"));
    // These three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding and show Chinese text properly.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // fromUtf8 drops the byte order mark, so the header is compared without it. The file ends with
    // a line break, which leaves the empty string expected as the last element.
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    const QString summary = dir_.local_record_file();
    // Builds an expected row. The first column names the file the record was found in: the roster
    // for a unit that did not report, the summary for a new one. The last field, the reason, is
    // empty, so a row ends in a comma. Fields are joined without quoting, which fits as long as no
    // value holds a comma or a quote.
    const auto line = [&](const QString& file, const Record& record, const QString& code,
                          const QString& result) {
        return QStringList{file,
                           field(record, program_.fields.district),
                           field(record, program_.fields.name),
                           code_of(code),
                           result,
                           {}}
            .join(QLatin1Char(','));
    };
    EXPECT_THAT(lines, ElementsAre(QStringLiteral("文件,区县,名称,编码,结果,原因"),
                                   line(roster, b(), "370200002", "未上报"),
                                   line(summary, d(), "370200004", "新增"),
                                   line(summary, e(), "370200005", "新增"), QString()));
}

// The columns are as wide as their widest text over every row, not only the first thousand the
// view would look at, but no wider than 16 Chinese characters: a text cut shows whole in its
// tooltip.
TEST_P(ReportStatusTest, ColumnsFitTheirWidestTextFarDownTheListAndLongerTextsShowInTheTooltip) {
    // The district has 12 characters, below the limit of 16, and must show whole; the name below
    // has 36 and must be cut.
    const QString far_district = QStringLiteral("青岚市高新技术产业开发区");
    const QString long_name = QStringLiteral("青岚市高新技术产业开发区第一实验学校附属") +
                              QStringLiteral("中心幼儿园东校区南分园春苗教学点");
    std::vector<Record> summary;
    for (int number = 1; number <= 1200; ++number) {
        // The number is padded to five digits, so 7 gives 370300007. The prefix 3703 keeps these
        // codes apart from a's 370200001, the only one in the roster, so all 1200 units are new.
        summary.push_back(unit(named(QString::number(number)),
                               QStringLiteral("3703%1").arg(number, 5, 10, QLatin1Char('0'))));
    }
    // Index 1150 holds number 1151, so the replacement keeps that code and the codes stay unique.
    // It lies beyond the first thousand rows, and no other row has texts as long.
    summary[1150] = unit(long_name, QStringLiteral("370301151"), far_district);
    archive(QStringLiteral("2020年汇总.edb"), {a()});
    store_records(summary);
    open_expecting({});
    const QTableView& view = in_window<QTableView>(window, QStringLiteral("新增表"));
    ASSERT_EQ(view.model()->rowCount(), 1200);
    const QFontMetrics& metrics = view.fontMetrics();
    // The column must hold the district whole with at most two average characters to spare, so a
    // column that is merely very wide fails too.
    const int district_text = metrics.horizontalAdvance(far_district);
    EXPECT_GE(view.columnWidth(0), district_text);
    EXPECT_LE(view.columnWidth(0), district_text + 2 * metrics.averageCharWidth());
    EXPECT_LT(view.columnWidth(1), metrics.horizontalAdvance(long_name));
    // The name's column stops exactly at the limit, and the lookup below shows that only the
    // display is cut: the model still gives the full text, both as the cell's data and as its
    // tooltip.
    EXPECT_EQ(view.columnWidth(1), ui::widest_column(view));
    // Relies on the list keeping the order of the summary, so that the row number equals the index
    // replaced above.
    const QModelIndex cut = view.model()->index(1150, 1);
    EXPECT_EQ(cut.data().toString(), long_name);
    EXPECT_EQ(cut.data(Qt::ToolTipRole).toString(), long_name);
    EXPECT_TRUE(view.horizontalHeader()->stretchLastSection());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ReportStatusTest, bureau_windows::both_programs(),
                         bureau_windows::ProgramName());

}  // namespace
}  // namespace inspection::season_windows
