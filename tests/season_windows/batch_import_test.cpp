// 批量导入… in both bureau programs: a season's folder previewed by a dry run, then imported on a
// worker thread while the main window stays usable, stopped half-way, and failing with its reason.
#include <gmock/gmock.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"
#include "common/record/program_layout.h"
#include "common/ui/season/column_widths.h"
#include "common/ui/season/season_work.h"
#include "season_windows/season_window.h"
#include "support/busy_writer.h"
#include "support/child_process.h"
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

const QString closing_question = QStringLiteral(
    "正在导入。停止导入并关闭窗口吗？\n已导入的记录都是完整的，再次批量导入这个文件夹即可导入其"
    "余的记录。");

// Another program holding the summary's write lock: it takes the lock, says so with a line on its
// standard output, and lets the lock go when its standard input ends.
QByteArray hold_write_lock(const QStringList& arguments) {
    HeldLock lock(arguments.value(0), arguments.value(1), Hold::writing);
    if (!lock.held()) return "not held";
    if (std::fputs("held\n", stdout) == EOF || std::fflush(stdout) != 0) return "unheard";
    while (std::fgetc(stdin) != EOF) {
    }
    return "released";
}

const bool hold_write_lock_registered =
    test_support::register_child_job(QStringLiteral("hold-write-lock"), hold_write_lock);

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

    // The window once it is gone, closed by whatever closed it.
    bool window_gone() {
        return QTest::qWaitFor(
            [&] { return !window_.findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms);
    }
    // Esc pressed where the keyboard is in the window: on its table.
    static void press_escape(QWidget& window) {
        QTest::keyClick(&test_support::control<QTableView>(window, QStringLiteral("结果表")),
                        Qt::Key_Escape);
    }
    // Last year's archive, the roster, held by another program that keeps every reader out until
    // released.
    QString archive_path() const { return dir_.file(QStringLiteral("历年数据/2020年汇总.edb")); }
    void hold_archive() {
        archive_lock_.emplace(archive_path(), dir_.password(), Hold::exclusive);
        EXPECT_TRUE(archive_lock_->held());
    }
    void release_archive() { archive_lock_.reset(); }

    // 开始导入, up to the run's end.
    void import_all(QWidget& window) {
        QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return button(window, "关闭").isVisible(); }, patience_ms));
    }

    // A season of three files: all its records, in import order.
    static constexpr int season_size = 9;
    std::vector<Record> submit_season() {
        std::vector<Record> all;
        for (const int count : {2, 2, 5}) {
            std::vector<Record> records;
            for (int n = 0; n < count; ++n) records.push_back(numbered(int(all.size()) + n));
            last_file_ = submit(QStringLiteral("%1.edb").arg(all.size()), records);
            all.insert(all.end(), records.begin(), records.end());
        }
        return all;
    }
    // Another program holds the season's last file until released: an import started meanwhile
    // stays under way, before that file, until then.
    void hold_last_file() {
        last_file_lock_.emplace(last_file_, dir_.password(), Hold::exclusive);
        EXPECT_TRUE(last_file_lock_->held());
    }
    void release_last_file() { last_file_lock_.reset(); }
    // Closes the main window while the import of the window runs, held before its last file,
    // answering the question on closing as answer: whether the main window closed, and whether
    // it was still shown when the question came; the file is let go as the question shows.
    std::pair<bool, bool> close_main_window_during_import(QWidget& window, ui::Answer answer) {
        hold_last_file();
        QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
        bool main_shown_when_asked = false;
        dialogs_.when_shown(closing_question, [&] {
            main_shown_when_asked = window_.isVisible();
            release_last_file();
        });
        dialogs_.answer(answer);
        const bool closed = window_.close();
        EXPECT_EQ(dialogs_.take_messages(),
                  (std::vector<Message>{
                      {closing_question, QStringLiteral("批量导入"), ui::Buttons::yes_no}}));
        return {closed, main_shown_when_asked};
    }

    // Where a button stands in its window.
    static QRect place(QWidget& window, const char* text) {
        QPushButton& shown = button(window, text);
        return {shown.mapTo(&window, QPoint(0, 0)), shown.size()};
    }

    QString last_file_;
    std::optional<HeldLock> last_file_lock_;
    std::optional<HeldLock> archive_lock_;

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
                    {ok_message(QStringLiteral("已导出：") + QDir::toNativeSeparators(exported))});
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

// The end of the run and 上报情况 count alike: 已上报 is the roster's kindergartens in the summary,
// each once, however often the roster holds one; those new to the roster are 新增 alone.
TEST_P(BatchImportTest, TheRunsCountsAreThoseOfReportStatus) {
    make_file(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")),
              {numbered(1), numbered(1), numbered(2), numbered(4)});
    submit(QStringLiteral("a.edb"), {numbered(1), numbered(2), numbered(3), numbered(5)});
    QWidget& window = open_preview(season_folder());
    import_all(window);
    const QString unit_noun = program_.name == std::string("kgsummary") ? "所幼儿园" : "个学前班";
    EXPECT_THAT(
        status(window).toStdString(),
        ::testing::EndsWith(QStringLiteral("\n名册中 3 %1：已上报 2，未上报 1；名册外新增 2。")
                                .arg(unit_noun)
                                .toStdString()));
    menu("上报情况");
    auto* report_status = window_.findChild<QWidget*>(QStringLiteral("上报情况"));
    ASSERT_NE(report_status, nullptr);
    const season_windows::ShownTable districts = season_windows::shown(
        test_support::control<QTableView>(*report_status, QStringLiteral("上报表")));
    ASSERT_FALSE(districts.rows.empty());
    EXPECT_EQ(districts.rows.front(), (QStringList{"全市", "3", "2", "1", "2"}));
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
    EXPECT_THAT(status(window).toStdString(), HasSubstr("原因：按了“停止”。"));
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
         {ok_message(QStringLiteral("文件夹中没有 .edb 文件：%1。没有导入任何数据。")
                         .arg(QDir::toNativeSeparators(empty)))}},
        {"a roster that cannot be read",
         season_folder(),
         true,
         {ok_message(
             QStringLiteral("名册无法打开：%1：%2没有导入任何数据。")
                 .arg(QDir::toNativeSeparators(roster), describe(OpenError::not_record_file)))}},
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
                                     .arg(QDir::toNativeSeparators(summary), describe(error)))});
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
    EXPECT_THAT(status(window).toStdString(),
                HasSubstr("原因：汇总数据文件正被其他程序使用，无法写入。"));
    EXPECT_EQ(test_support::file_bytes(dir_.local_record_file()), before);
    expect_writers_enabled(true);
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
}

// Another program left a write transaction open on the summary, as the sqlcipher shell does with
// BEGIN IMMEDIATE: the message and the status line name it where the system tells who holds a
// lock. Windows tells nobody (see lock_holders.h): there the message is the one without a name.
TEST_P(BatchImportTest, ASummaryHeldByAnotherProgramIsStoppedForWithItsName) {
    test_support::ShortBusyTimeout short_wait;
    submit(QStringLiteral("a.edb"), {numbered(1)});
    QWidget& window = open_preview(season_folder());
    const std::unique_ptr<QProcess> other = test_support::start_child_job(
        QStringLiteral("hold-write-lock"), {dir_.local_record_file(), dir_.password()},
        QIODevice::ReadWrite);
    ASSERT_NE(other, nullptr);
    // Its line comes once it holds the write lock.
    ASSERT_TRUE(other->waitForReadyRead(patience_ms));
    ASSERT_EQ(other->readLine(), QByteArray("held\n"));
#ifdef _WIN32
    const QString in_use = QStringLiteral("正被其他程序使用");
#else
    const QString in_use = QStringLiteral("正被其他程序（%1，进程 %2）使用")
                               .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                               .arg(other->processId());
#endif

    dialogs_.answer_ok();
    import_all(window);
    other->closeWriteChannel();
    EXPECT_TRUE(other->waitForFinished(patience_ms));
    EXPECT_EQ(other->readAll(), QByteArray("released"));

    EXPECT_EQ(dialogs_.take_messages(),
              std::vector<Message>{ok_message(
                  QStringLiteral("汇总数据文件%1，无法写入，导入中途停止。"
                                 "已导入 0 条记录，每条都是完整的；再次批量导入这个文件夹即可导入"
                                 "其余记录。")
                      .arg(in_use))});
    EXPECT_THAT(
        status(window).toStdString(),
        HasSubstr(QStringLiteral("原因：汇总数据文件%1，无法写入。").arg(in_use).toStdString()));
    EXPECT_TRUE(stored_records().empty());
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
}

// The question whether to stop holds the import: while it is open no further record is written;
// 否 goes on where the import stood, up to its end.
TEST_P(BatchImportTest, TheQuestionOnClosingHoldsTheImport) {
    const std::vector<Record> all = submit_season();
    QWidget& window = open_preview(season_folder());
    hold_last_file();
    QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
    size_t when_asked = 0;
    size_t while_asked = 0;
    dialogs_.when_shown(closing_question, [&] {
        when_asked = stored_records().size();
        // Nothing keeps the import from going on now: long enough for it to write the last
        // file's records.
        release_last_file();
        for (int wait = 0; wait < 100 && stored_records().size() <= when_asked + 1; ++wait) {
            QThread::msleep(20);
        }
        while_asked = stored_records().size();
    });
    dialogs_.answer(ui::Answer::no);
    window.close();

    EXPECT_EQ(dialogs_.take_messages(),
              (std::vector<Message>{
                  {closing_question, QStringLiteral("批量导入"), ui::Buttons::yes_no}}));
    // At most the record being written when the question came.
    EXPECT_LE(while_asked, when_asked + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(window, "关闭").isVisible(); }, patience_ms));
    EXPECT_THAT(
        status(window).toStdString(),
        StartsWith(QStringLiteral("导入完成：已导入 %1，重复 0，").arg(season_size).toStdString()));
    EXPECT_EQ(stored_records(), all);
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
}

// Closing the main window while an import runs asks while the main window is still shown; 否
// leaves both windows as they were and the import completes; closing the import window then
// leaves the main window, so the program never runs on without a window.
TEST_P(BatchImportTest, ClosingTheMainWindowDuringAnImportAsksFirstAndNoKeepsBoth) {
    const std::vector<Record> all = submit_season();
    QWidget& window = open_preview(season_folder());
    const auto [closed, main_shown_when_asked] =
        close_main_window_during_import(window, ui::Answer::no);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(main_shown_when_asked);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(window, "关闭").isVisible(); }, patience_ms));
    EXPECT_EQ(stored_records(), all);
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window_.findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms));
    EXPECT_TRUE(window_.isVisible());
}

// 是 to the same question stops the import after the record being written and closes every
// window, the main window last.
TEST_P(BatchImportTest, ClosingTheMainWindowDuringAnImportAnsweredYesClosesEveryWindow) {
    const std::vector<Record> all = submit_season();
    QWidget& window = open_preview(season_folder());
    const auto [closed, main_shown_when_asked] =
        close_main_window_during_import(window, ui::Answer::yes);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(main_shown_when_asked);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window_.findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms));
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
    }
    const std::vector<Record> stored = stored_records();
    ASSERT_LT(stored.size(), all.size());
    EXPECT_EQ(stored, std::vector<Record>(all.begin(), all.begin() + long(stored.size())));
}

// 停止 stands apart from where 关闭 comes when the import ends, at any size of the window.
TEST_P(BatchImportTest, StopNeverStandsWhereCloseComes) {
    const QString held = submit(QStringLiteral("a.edb"), {numbered(1)});
    submit(QStringLiteral("b.edb"), {numbered(2)});
    for (const QSize size : {QSize(960, 600), QSize(480, 360)}) {
        SCOPED_TRACE(size.width());
        QWidget& window = open_preview(season_folder());
        window.resize(size);
        std::optional<HeldLock> lock(std::in_place, held, dir_.password(), Hold::exclusive);
        QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
        ASSERT_TRUE(button(window, "停止").isVisible());
        const QRect stop = place(window, "停止");
        lock.reset();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return button(window, "关闭").isVisible(); }, patience_ms));
        EXPECT_FALSE(stop.intersects(place(window, "关闭")));
        QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !window_.findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms));
    }
}

// Another import holds the summary's write lock nearly all the time, one short transaction after
// another, for several times the busy timeout: the window's import waits as long as the other
// makes progress, then takes in every file.
TEST_P(BatchImportTest, AnImportWaitsForAnotherImportThatMakesProgress) {
    constexpr std::chrono::milliseconds patience(400);
    test_support::ShortBusyTimeout wait(patience);
    const std::vector<Record> taken = {numbered(1), numbered(2), numbered(3)};
    for (size_t n = 0; n < taken.size(); ++n) {
        submit(QStringLiteral("%1.edb").arg(n), {taken[n]});
    }
    QWidget& window = open_preview(season_folder());
    test_support::BusyWriter other(
        dir_.local_record_file(), dir_.password(), program_.field_count,
        [&](int n) { return numbered(1000 + n); }, 4 * patience);
    other.wait_for_first_commit();

    import_all(window);
    const int written_by_other = other.finish();

    ASSERT_GT(written_by_other, 0);
    EXPECT_THAT(status(window).toStdString(), StartsWith("导入完成：已导入 3，重复 0，"));
    const std::vector<Record> stored = stored_records();
    EXPECT_EQ(stored.size(), taken.size() + size_t(written_by_other));
    for (const Record& record : taken)
        EXPECT_EQ(std::count(stored.begin(), stored.end(), record), 1);
    QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
}

// 批量导入… shows its window at once and reads the roster and the folder on a worker: while
// another program keeps last year's archive from every reader, the window says it is reading and
// the main window's event loop goes on; once the archive is let go, the preview runs as ever.
TEST_P(BatchImportTest, TheWindowShowsAtOnceAndReadsTheRosterAndTheFolderOnAWorker) {
    make_file(archive_path(), {numbered(1), numbered(2)});
    submit(QStringLiteral("a.edb"), {numbered(1)});
    hold_archive();
    dialogs_.answer_folder(season_folder());
    // Chosen without waiting for what the window reads.
    driver_.trigger_menu_item(QStringLiteral("批量导入…"));
    QWidget* window = window_.findChild<QWidget*>(QStringLiteral("批量导入"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->property("reading").toBool());
    EXPECT_EQ(status(*window), QStringLiteral("正在读取…"));
    EXPECT_FALSE(button(*window, "开始导入").isEnabled());
    bool ticked = false;
    QTimer::singleShot(0, window, [&] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, patience_ms));
    EXPECT_TRUE(window->property("reading").toBool()) << "the archive is still held";

    release_archive();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return button(*window, "开始导入").isEnabled(); }, patience_ms));
    EXPECT_FALSE(window->property("reading").toBool());
    EXPECT_THAT(
        status(*window).toStdString(),
        StartsWith("试运行结果（还没有写入任何数据）：将导入 1，重复 0，拒绝 0，年份不符 0，"
                   "未上报 1，新增 0\n名册中 2 "));
    EXPECT_EQ(test_support::control<QLabel>(*window, QStringLiteral("来源")).text(),
              QStringLiteral("文件夹：%1（1 个上报文件）\n名册：%2")
                  .arg(QDir::toNativeSeparators(season_folder()),
                       QDir::toNativeSeparators(archive_path())));
    EXPECT_EQ(progress(*window).maximum(), 1);
    QTest::mouseClick(&button(*window, "取消"), Qt::LeftButton);
}

// Esc closes the window as 取消 and 关闭 do, at once while it reads, previews or has ended, the
// reading let go and nothing told of it; while it imports, Esc asks the question closing asks,
// and 否 keeps the import going to its end.
TEST_P(BatchImportTest, EscapeClosesTheWindowAsClosingItDoes) {
    make_file(archive_path(), {numbered(1)});
    submit_season();
    const QByteArray before = test_support::file_bytes(dir_.local_record_file());
    {
        SCOPED_TRACE("reading");
        hold_archive();
        dialogs_.answer_folder(season_folder());
        driver_.trigger_menu_item(QStringLiteral("批量导入…"));
        QWidget* window = window_.findChild<QWidget*>(QStringLiteral("批量导入"));
        ASSERT_NE(window, nullptr);
        press_escape(*window);
        EXPECT_TRUE(window_gone());
        release_archive();
        test_support::finish_readings();
        EXPECT_THAT(dialogs_.take_messages(), ::testing::IsEmpty());
    }
    {
        SCOPED_TRACE("previewed");
        press_escape(open_preview(season_folder()));
        EXPECT_TRUE(window_gone());
        EXPECT_EQ(test_support::file_bytes(dir_.local_record_file()), before);
    }
    QWidget& window = open_preview(season_folder());
    hold_last_file();
    QTest::mouseClick(&button(window, "开始导入"), Qt::LeftButton);
    dialogs_.answer(ui::Answer::no);
    press_escape(window);
    EXPECT_EQ(dialogs_.take_messages(),
              (std::vector<Message>{
                  {closing_question, QStringLiteral("批量导入"), ui::Buttons::yes_no}}));
    EXPECT_TRUE(window.isVisible());
    release_last_file();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(window, "关闭").isVisible(); }, patience_ms));
    EXPECT_EQ(stored_records().size(), std::size_t(season_size));
    press_escape(window);
    EXPECT_TRUE(window_gone());
    EXPECT_THAT(dialogs_.take_messages(), ::testing::IsEmpty());
}

// Once an import has ended or was stopped, 批量导入… starts the next one in the window's place,
// its folder dialog at the folder chosen last, and so after the window was closed too; a
// cancelled dialog leaves the ended window. While an import runs, the item only raises its
// window.
TEST_P(BatchImportTest, BatchImportAfterAnImportEndedStartsTheNextAtTheLastFolder) {
    submit(QStringLiteral("a.edb"), {numbered(1)});
    const QString held = submit(QStringLiteral("b.edb"), {numbered(2)});
    QWidget& first = open_preview(season_folder());
    std::optional<HeldLock> lock(std::in_place, held, dir_.password(), Hold::exclusive);
    QTest::mouseClick(&button(first, "开始导入"), Qt::LeftButton);
    menu("批量导入…");
    EXPECT_EQ(dialogs_.folder_titles().size(), 1u) << "a running import is only raised";
    EXPECT_TRUE(button(first, "停止").isVisible());
    QTest::mouseClick(&button(first, "停止"), Qt::LeftButton);
    lock.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(first, "关闭").isVisible(); }, patience_ms));
    const std::size_t stored = stored_records().size();
    ASSERT_LT(stored, 2u);

    dialogs_.answer_folder(std::nullopt);
    menu("批量导入…");
    EXPECT_TRUE(button(first, "关闭").isVisible()) << "the ended window stays";

    QWidget& next = open_preview(season_folder());
    EXPECT_EQ(window_.findChildren<QWidget*>(QStringLiteral("批量导入")).size(), 1);
    EXPECT_THAT(status(next).toStdString(),
                StartsWith(QStringLiteral("试运行结果（还没有写入任何数据）：将导入 %1，重复 %2")
                               .arg(2 - stored)
                               .arg(stored)
                               .toStdString()));
    import_all(next);
    EXPECT_EQ(stored_records().size(), 2u);
    QTest::mouseClick(&button(next, "关闭"), Qt::LeftButton);
    ASSERT_TRUE(window_gone());

    dialogs_.answer_folder(std::nullopt);
    menu("批量导入…");
    EXPECT_EQ(dialogs_.folder_starts(),
              (std::vector<QString>{QString(), season_folder(), season_folder(), season_folder()}));
}

// A file name of 78 characters takes at most the width of 16 Chinese characters, its whole text
// in its tip; every other column is as wide as its widest text in the whole table, in a short
// table as in one whose widest name lies more than a thousand rows before the row shown last, and
// stays in view, the reasons taking the rest of the width. So before the import and after it.
TEST_P(BatchImportTest, ColumnsFitTheWholeTableAndALongFileNameLeavesTheOthersInView) {
    const QString long_name = named(QStringLiteral("崂山区沙子口街道中心社区"));
    const QString file_name =
        QStringLiteral(
            "2021年青岚市市南区第一实验幼儿园年检上报数据含附表一至附表十二办园条件"
            "师资情况收费情况安全工作情况及说明材料最终修订版本（第二次报送含电子版与"
            "纸质版核对意见）")
            .left(74) +
        QStringLiteral(".edb");
    ASSERT_EQ(file_name.size(), 78);
    const Record long_named = unit(long_name, QStringLiteral("370299999"));
    submit(file_name, {long_named});
    for (const int roster_size : {0, 1100}) {
        SCOPED_TRACE(roster_size);
        if (roster_size > 0) {
            // Imported by then: the roster's other units are the rows after it, 未上报.
            std::vector<Record> roster = {long_named};
            for (int n = 1; n <= roster_size; ++n) roster.push_back(numbered(n));
            make_file(archive_path(), roster);
        }
        QWidget& window = open_preview(season_folder());
        // As wide as it opens where the screen has room beside the main window.
        window.resize(960, 600);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == 960; }, patience_ms));
        auto& view = test_support::control<QTableView>(window, QStringLiteral("结果表"));
        const QAbstractItemModel& model = *view.model();
        const auto expect_fitted = [&] {
            ASSERT_EQ(model.rowCount(), 1 + roster_size);
            const QModelIndex file = model.index(0, 0);
            ASSERT_EQ(file.data().toString(), file_name);
            EXPECT_EQ(file.data(Qt::ToolTipRole).toString(), file_name);
            EXPECT_LE(view.columnWidth(0), ui::widest_column(view));
            EXPECT_LT(view.columnWidth(0), view.sizeHintForIndex(file).width());
            const QModelIndex name = model.index(0, 2);
            ASSERT_EQ(name.data().toString(), long_name);
            EXPECT_GE(view.columnWidth(2), view.sizeHintForIndex(name).width());
            const int right = view.viewport()->width();
            for (int column = 1; column < model.columnCount(); ++column) {
                EXPECT_LE(view.columnViewportPosition(column) + view.columnWidth(column), right)
                    << column;
            }
            const int last = model.columnCount() - 1;
            EXPECT_EQ(view.columnViewportPosition(last) + view.columnWidth(last), right);
            EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
        };
        expect_fitted();
        import_all(window);
        view.scrollToTop();
        expect_fitted();
        QTest::mouseClick(&button(window, "关闭"), Qt::LeftButton);
        ASSERT_TRUE(window_gone());
    }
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
