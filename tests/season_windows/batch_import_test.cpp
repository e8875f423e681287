// 批量导入… in both bureau programs: a season's folder previewed by a dry run, then imported on a
// worker thread while the main window stays usable, stopped half-way, and failing with its reason.
#include <gmock/gmock.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"
#include "common/record/program_layout.h"
#include "common/ui/season/season_work.h"
#include "season_windows/season_window.h"
#include "support/held_lock.h"

namespace inspection::bureau_windows {
namespace {

using test_support::HeldLock;
using test_support::Hold;
using test_support::ok_message;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Long enough for any run of these small seasons on a loaded machine; only a hang reaches it.
constexpr int patience_ms = 60000;

const QStringList table_columns = {"文件", "区县", "名称", "编码", "结果", "原因"};

class BatchImportTest : public BureauWindowTest<> {
protected:
    // The season's folder names the year, as pssummary's year check asks.
    QString season_folder() const { return elsewhere_.filePath(QStringLiteral("2021年上报")); }

    // A submission in the season's folder (or a folder below it) holding records.
    QString submit(const QString& name, const std::vector<Record>& records) {
        const QString path = season_folder() + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        make_file(path, records);
        return path;
    }

    // A kindergarten or class numbered n, with a code of its own.
    Record numbered(int n) const {
        return unit(named(QStringLiteral("第%1").arg(n)),
                    QStringLiteral("3702%1").arg(n, 5, 10, QLatin1Char('0')));
    }

    // 批量导入… on folder, up to the preview's end: the window, its dry run done.
    QWidget& open_preview(const QString& folder) {
        dialogs_.answer_folder(folder);
        menu("批量导入…");
        QWidget* window = window_.findChild<QWidget*>(QStringLiteral("批量导入"));
        if (!window) throw test_support::MissingControl("no window 批量导入");
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return button(*window, "开始导入").isEnabled(); }, patience_ms));
        return *window;
    }

    static QPushButton& button(QWidget& window, const char* text) {
        return test_support::control<QPushButton>(window, QString::fromUtf8(text));
    }
    static QString status(QWidget& window) {
        return test_support::control<QLabel>(window, QStringLiteral("状态")).text();
    }
    static QProgressBar& progress(QWidget& window) {
        return test_support::control<QProgressBar>(window, QStringLiteral("进度"));
    }
    static season_windows::ShownTable shown_results(QWidget& window) {
        return season_windows::shown(
            test_support::control<QTableView>(window, QStringLiteral("结果表")));
    }
    // The table as shown: each row's cells.
    static std::vector<QStringList> table(QWidget& window) { return shown_results(window).rows; }
    static QStringList headers(QWidget& window) { return shown_results(window).columns; }
    static int rows_with(QWidget& window, const QString& result) {
        const std::vector<QStringList> rows = table(window);
        return int(std::count_if(rows.begin(), rows.end(),
                                 [&](const QStringList& row) { return row.value(4) == result; }));
    }

    // 开始导入, up to the run's end.
    void import_all(QWidget& window) {
        QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return button(window, "关闭").isVisible(); }, patience_ms));
    }

    // The main window's commands that write the summary: enabled, or each disabled.
    void expect_writers_enabled(bool enabled) {
        for (const QString& item : {QStringLiteral("数据导入"), QStringLiteral("年检操作"),
                                    QStringLiteral("批量导入…")}) {
            const QList<QAction*> actions = window_.findChildren<QAction*>();
            const auto action = std::find_if(actions.begin(), actions.end(),
                                             [&](QAction* a) { return a->text() == item; });
            ASSERT_NE(action, actions.end()) << item.toStdString();
            EXPECT_EQ((*action)->isEnabled(), enabled) << item.toStdString();
        }
        expect_enabled({QStringLiteral("按钮2"), program_.verdict_button}, enabled);
    }

    QStringList stored_names() {
        QStringList names;
        for (const Record& record : stored_records()) names << field(record, program_.fields.name);
        return names;
    }
};

// A season against last year's roster: the preview tells what would happen and writes nothing;
// the import writes it, says the same counts as done, and the main window sees the new records
// at once; the results export as the tool's table.
TEST_P(BatchImportTest, ASeasonIsPreviewedThenImportedAndExported) {
    const Record first = numbered(1);
    store_records({first});
    make_file(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")),
              {numbered(1), numbered(2), numbered(4)});
    submit(QStringLiteral("1甲区/a.edb"), {first, numbered(2)});
    submit(QStringLiteral("2乙区/b.edb"), {numbered(3)});
    QFile broken(season_folder() + QStringLiteral("/2乙区/坏.edb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a record file");
    broken.close();
    const QByteArray before = test_support::file_bytes(dir_.local_record_file());

    QWidget& window = open_preview(season_folder());
    EXPECT_EQ(dialogs_.folder_titles(), std::vector<QString>{"选择上报文件所在的文件夹"});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("批量导入"));
    EXPECT_EQ(headers(window), table_columns);
    const QString unit_noun = program_.name == std::string("kgsummary") ? "所幼儿园" : "个学前班";
    EXPECT_EQ(
        status(window),
        QStringLiteral("试运行结果（还没有写入任何数据）：将导入 2，重复 1，拒绝 1，年份不符 0，"
                       "未上报 1，新增 1\n名册中 3 %1：导入后已上报 2，未上报 1；名册外新增 1。")
            .arg(unit_noun));
    EXPECT_EQ(rows_with(window, "将导入"), 2);
    EXPECT_EQ(test_support::file_bytes(dir_.local_record_file()), before)
        << "a preview writes nothing";
    EXPECT_TRUE(button(window, "取消").isVisible());
    EXPECT_FALSE(button(window, "导出结果…").isVisible());

    QSignalSpy changed(window_.findChild<ui::SeasonWork*>(), &ui::SeasonWork::summaryChanged);
    import_all(window);
    EXPECT_EQ(changed.count(), 1) << "the season's other windows read the summary again";
    EXPECT_EQ(status(window),
              QStringLiteral("导入完成：已导入 2，重复 1，拒绝 1，年份不符 0，未上报 1，新增 1\n"
                             "名册中 3 %1：已上报 2，未上报 1；名册外新增 1。")
                  .arg(unit_noun));
    EXPECT_THAT(stored_names(), ElementsAre(named("第1"), named("第2"), named("第3")));
    const std::vector<QStringList> rows = table(window);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front().front(), QStringLiteral("1甲区/a.edb")) << "named from the folder";
    EXPECT_EQ(rows_with(window, "已导入"), 2);
    EXPECT_EQ(rows_with(window, "未上报"), 1);
    EXPECT_FALSE(button(window, "开始导入").isVisible());

    const QString exported = elsewhere_.filePath(QStringLiteral("结果.csv"));
    dialogs_.answer_save_file(exported);
    expect_messages([&] { QTest::mouseClick(&button(window, "导出结果…"), Qt::LeftButton); },
                    {ok_message(QStringLiteral("已导出：") + exported)});
    QFile csv(exported);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll())
                                  .remove(QChar(0xFEFF))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], table_columns.join(QLatin1Char(',')));
    EXPECT_TRUE(lines[1].startsWith(season_folder() + QStringLiteral("/1甲区/a.edb,")))
        << "the export names whole paths, as the tool's table does";
    EXPECT_EQ(lines.filter(QStringLiteral(",已导入,")).size(), 2);

    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window_.findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms));

    // The main window reads the summary as it now is.
    test_support::show_and_activate(window_);
    menu("浏览数据");
    expect_messages(
        [&] {
            click(program_.next_button);
            click(program_.next_button);
        },
        {reminder, reminder});
    EXPECT_EQ(text_of("编辑框1"), named("第3"));
    query(named("第2"));
    EXPECT_EQ(text_of("编辑框1"), named("第2"));
}

// Stopped while the third file is kept from it: the records of the first two are in the summary
// whole, the table names the files not reached, the main window's writing commands wait for
// the run; the same folder again brings in the rest.
TEST_P(BatchImportTest, AStoppedImportKeepsWholeRecordsAndASecondRunCompletesIt) {
    std::vector<Record> all;
    std::vector<QString> files;
    for (int file = 0; file < 4; ++file) {
        const std::vector<Record> records = {numbered(2 * file + 1), numbered(2 * file + 2)};
        files.push_back(submit(QStringLiteral("%1.edb").arg(file), records));
        all.insert(all.end(), records.begin(), records.end());
    }
    QWidget& window = open_preview(season_folder());
    EXPECT_THAT(status(window).toStdString(),
                StartsWith("试运行结果（还没有写入任何数据）：将导入 8，"));

    std::optional<HeldLock> third(std::in_place, files[2], dir_.password(), Hold::exclusive);
    ASSERT_TRUE(third->held());
    QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress(window).value() == 2; }, patience_ms));
    expect_writers_enabled(false);
    EXPECT_EQ(progress(window).maximum(), 4);
    QTest::mouseClick(&button(window, "停止"), Qt::LeftButton);
    third.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(window, "关闭").isVisible(); }, patience_ms));

    EXPECT_THAT(status(window).toStdString(),
                StartsWith("导入已停止：已导入 4，重复 0，拒绝 0，年份不符 0，未处理 2 个文件。"));
    EXPECT_EQ(stored_records(), std::vector<Record>(all.begin(), all.begin() + 4));
    EXPECT_EQ(rows_with(window, "未处理"), 2);
    expect_writers_enabled(true);
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);

    QWidget& again = open_preview(season_folder());
    import_all(again);
    EXPECT_THAT(status(again).toStdString(),
                StartsWith("导入完成：已导入 4，重复 4，拒绝 0，年份不符 0"));
    EXPECT_EQ(stored_records(), all);
    QTest::mouseClick(&button(again, "关闭"), Qt::LeftButton);
}

// Closing the window while it imports asks first; 否 keeps the run going, 是 stops it after the
// record being written and closes, the main window's commands enabled again.
TEST_P(BatchImportTest, ClosingDuringTheImportAsksThenStopsIt) {
    const QString held = submit(QStringLiteral("a.edb"), {numbered(1)});
    submit(QStringLiteral("b.edb"), {numbered(2)});
    QWidget& window = open_preview(season_folder());
    std::optional<HeldLock> lock(std::in_place, held, dir_.password(), Hold::exclusive);
    QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);

    const QString question = QStringLiteral(
        "正在导入。停止导入并关闭窗口吗？\n已导入的记录都是完整的，再次批量导入这个文件夹即可导入其"
        "余的记录。");
    dialogs_.answer(ui::Answer::no);
    window.close();
    EXPECT_TRUE(window.isVisible());
    expect_writers_enabled(false);

    dialogs_.when_shown(question, [&] { lock.reset(); });
    dialogs_.answer(ui::Answer::yes);
    window.close();
    EXPECT_EQ(dialogs_.take_messages(),
              (std::vector<Message>{{question, QStringLiteral("批量导入"), ui::Buttons::yes_no},
                                    {question, QStringLiteral("批量导入"), ui::Buttons::yes_no}}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window_.findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms));
    expect_writers_enabled(true);
    EXPECT_LE(stored_records().size(), 1u);
}

// The program ends while it imports: the main window goes, its import window with it, which
// stops the worker and waits for it; what was written is whole.
TEST_P(BatchImportTest, TheMainWindowGoingStopsTheImportAndWaitsForIt) {
    test_support::ShortBusyTimeout short_wait;
    const QString held = submit(QStringLiteral("a.edb"), {numbered(1), numbered(2)});
    submit(QStringLiteral("b.edb"), {numbered(3), numbered(4)});
    QWidget& window = open_preview(season_folder());
    HeldLock lock(held, dir_.password(), Hold::exclusive);
    QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
    owned_window_.reset();
    const std::vector<Record> stored = stored_records();
    // The locked file is refused; of the other, what came in before the stop came whole.
    const std::vector<Record> other = {numbered(3), numbered(4)};
    ASSERT_LE(stored.size(), other.size());
    EXPECT_EQ(stored, std::vector<Record>(other.begin(), other.begin() + long(stored.size())));
}

// pssummary takes only files whose path names this year; kgsummary takes every file.
TEST_P(BatchImportTest, OnlyPssummaryChecksTheYearInThePath) {
    const QString folder = elsewhere_.filePath(QStringLiteral("上报"));
    for (const char* year : {"2021", "2020"}) ASSERT_TRUE(QDir(folder).mkpath(year));
    make_file(folder + QStringLiteral("/2021/a.edb"), {numbered(1)});
    make_file(folder + QStringLiteral("/2020/b.edb"), {numbered(2)});
    QWidget& window = open_preview(folder);
    const bool checks_year = program_.name == std::string("pssummary");
    EXPECT_EQ(rows_with(window, "将导入"), checks_year ? 1 : 2);
    EXPECT_EQ(rows_with(window, "年份不符"), checks_year ? 1 : 0);
    import_all(window);
    const QStringList imported =
        checks_year ? QStringList{named("第1")} : QStringList{named("第2"), named("第1")};
    EXPECT_EQ(stored_names(), imported);
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
}

// What keeps the window from opening: a cancelled folder dialog says nothing, a folder without
// submissions and a roster that cannot be read say why; nothing is written.
TEST_P(BatchImportTest, NothingToImportOpensNoWindow) {
    const QString empty = elsewhere_.filePath(QStringLiteral("空"));
    ASSERT_TRUE(QDir().mkpath(empty));
    submit(QStringLiteral("a.edb"), {numbered(1)});
    const QString roster = dir_.file(QStringLiteral("历年数据/2020年汇总.edb"));
    struct Case {
        const char* name;
        std::optional<QString> folder;
        bool broken_roster;
        std::vector<Message> told;
    };
    const std::vector<Case> cases = {
        {"cancelled", std::nullopt, false, {}},
        {"an empty folder",
         empty,
         false,
         {ok_message(QStringLiteral("文件夹中没有 .edb 文件：%1。没有导入任何数据。").arg(empty))}},
        {"a roster that cannot be read",
         season_folder(),
         true,
         {ok_message(QStringLiteral("名册无法打开：%1：%2没有导入任何数据。")
                         .arg(roster, describe(OpenError::not_record_file)))}},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        if (given.broken_roster) {
            QFile file(roster);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a record file");
        }
        dialogs_.answer_folder(given.folder);
        expect_messages([&] { menu("批量导入…"); }, given.told);
        EXPECT_FALSE(window_.findChild<QWidget*>(QStringLiteral("批量导入")));
    }
    EXPECT_TRUE(stored_records().empty());
}

// A summary that does not open stops the preview with the reason, and the window closes.
TEST_P(BatchImportTest, ASummaryThatDoesNotOpenClosesThePreview) {
    submit(QStringLiteral("a.edb"), {numbered(1)});
    const QString summary = dir_.local_record_file();
    const std::vector<std::pair<OpenError, std::function<void()>>> cases = {
        {OpenError::not_record_file,
         [&] {
             QFile file(summary);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a record file");
         }},
        {OpenError::missing, [&] { ASSERT_TRUE(QFile::remove(summary)); }},
    };
    for (const auto& [error, spoil] : cases) {
        SCOPED_TRACE(describe(error).toStdString());
        spoil();
        const QByteArray before = test_support::file_bytes(summary);
        dialogs_.answer_folder(season_folder());
        dialogs_.answer_ok();
        menu("批量导入…");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !window_.findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms));
        EXPECT_EQ(dialogs_.take_messages(),
                  std::vector<Message>{
                      ok_message(QStringLiteral("汇总数据文件无法打开：%1：%2没有导入任何数据。")
                                     .arg(summary, describe(error)))});
        EXPECT_EQ(test_support::file_bytes(summary), before);
    }
}

// Another program's write lock on the summary: the import stops at once, says why, and leaves
// the summary as it was.
TEST_P(BatchImportTest, ALockedSummaryStopsTheImportWithItsReason) {
    test_support::ShortBusyTimeout short_wait;
    submit(QStringLiteral("a.edb"), {numbered(1), numbered(2)});
    QWidget& window = open_preview(season_folder());
    const QByteArray before = test_support::file_bytes(dir_.local_record_file());
    HeldLock other(dir_.local_record_file(), dir_.password(), Hold::writing);
    ASSERT_TRUE(other.held());

    dialogs_.answer_ok();
    import_all(window);
    EXPECT_EQ(dialogs_.take_messages(),
              std::vector<Message>{ok_message(QStringLiteral(
                  "汇总数据文件正被其他程序使用，无法写入，导入中途停止。已导入 0 条记录，每条都是"
                  "完整的；再次批量导入这个文件夹即可导入其余记录。"))});
    EXPECT_THAT(status(window).toStdString(),
                StartsWith("导入已停止：已导入 0，重复 0，拒绝 0，年份不符 0，未处理 1 个文件。"));
    EXPECT_EQ(test_support::file_bytes(dir_.local_record_file()), before);
    expect_writers_enabled(true);
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
}

}  // namespace

// A finished import keeps its own rows, but who reported against the roster follows the summary
// when another program adds to it: the unit it left 未上报 comes, and one outside the roster.
TEST_P(BatchImportTest, AFinishedImportComparesTheRosterAgainWhenAnotherProgramWrites) {
    store_records({numbered(1)});
    make_file(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")),
              {numbered(1), numbered(2), numbered(4)});
    submit(QStringLiteral("a.edb"), {numbered(2)});
    QWidget& window = open_preview(season_folder());
    import_all(window);
    ASSERT_EQ(rows_with(window, "未上报"), 1);
    EXPECT_THAT(status(window).toStdString(), HasSubstr("未上报 1"));

    RecordEngine engine;
    ASSERT_EQ(
        ProgramLayout(dir_.path(), program_.field_count).open(engine, dir_.local_record_file()),
        OpenError::none);
    ASSERT_TRUE(engine.append_record(numbered(4)));
    ASSERT_TRUE(engine.append_record(numbered(9)));
    engine.close_all_record_files();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows_with(window, "未上报") == 0; }, patience_ms))
        << status(window).toStdString();
    EXPECT_EQ(rows_with(window, "新增"), 1);
    EXPECT_EQ(rows_with(window, "已导入"), 1) << "what the import did stays";
    EXPECT_THAT(status(window).toStdString(), HasSubstr("未上报 0"));
    EXPECT_THAT(status(window).toStdString(), HasSubstr("新增 1"));
    EXPECT_THAT(status(window).toStdString(), StartsWith("导入完成：已导入 1，"));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BatchImportTest, both_programs(), ProgramName());

}  // namespace inspection::bureau_windows
