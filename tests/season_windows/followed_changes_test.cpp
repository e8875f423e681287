// The season's windows of both bureau programs follow what another program writes: a second
// engine, bureautool, a summary put in place of the old one, a verdict history made elsewhere.
#include <gmock/gmock.h>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>

#include "bureau_windows/programs.h"
#include "common/bureau/verdict_history.h"
#include "common/files/atomic_copy.h"
#include "common/record/program_layout.h"
#include "common/ui/season/season_work.h"
#include "season_windows/season_window.h"

namespace inspection::season_windows {
namespace {

using bureau_windows::both_programs;
using bureau_windows::ProgramTraits;

// Long enough for any refresh of these small summaries on a loaded machine; only a window that
// never follows reaches it.
constexpr int patience_ms = 20000;

// What another program does to the program directory while a season window is shown.
enum class Change {
    record_appended,   // a second engine appends a record of the roster to the summary
    verdict_given,     // a second engine gives the first record its verdict
    summary_replaced,  // another summary is put in its place, as a restored copy is
    history_made,  // 年检记录.edb is made where there was none, by another program's verdict
    history_appended,  // another program's verdict adds an entry to 年检记录.edb
    bureautool_intake  // bureautool intake takes a submission into the summary
};

// A window and what other programs do, one after another, while it is shown.
struct FollowCase {
    const char* window;
    std::vector<Change> changes;
};

const FollowCase follow_cases[] = {
    {"总览",
     {Change::verdict_given, Change::record_appended, Change::summary_replaced,
      Change::bureautool_intake}},
    {"年检记录", {Change::history_made, Change::history_appended}},
    {"数据检查", {Change::record_appended, Change::summary_replaced}},
    {"上报情况", {Change::record_appended, Change::bureautool_intake, Change::summary_replaced}},
};

class FollowedChangesTest : public SeasonWindowTest {
protected:
    ProgramLayout layout() const { return ProgramLayout(dir_.path(), program_.field_count); }

    // Two of last year's three units reported; the third, 丙, is the one that comes later. No
    // verdict was given yet.
    void store_season() {
        QFile::remove(bureau::verdict_history_file(layout()));
        QFile::remove(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")));
        archive(QStringLiteral("2020年汇总.edb"),
                {unit(named("甲"), "370200001"), unit(named("乙"), "370200002"),
                 unit(named("丙"), "370200003", QStringLiteral("乙区"))});
        store_records({unit(named("甲"), "370200001"), unit(named("乙"), "370200002")});
    }
    Record later_unit() const { return unit(named("丙"), "370200003", QStringLiteral("乙区")); }

    // Everything the window shows of what it read: the rows of each list, each line of text.
    QStringList shown_state(const QString& window) {
        QStringList state;
        for (const QTableView* view : open_window(window).findChildren<QTableView*>()) {
            for (const QStringList& row : shown(*view).rows) state << row.join(QLatin1Char('|'));
        }
        for (const QLabel* label : open_window(window).findChildren<QLabel*>()) {
            state << label->text();
        }
        return state;
    }

    void open_season(const QString& window) {
        menu(window);
        ASSERT_NE(season_window(window), nullptr) << dialogs_.take_messages().size();
    }
    void close_season(const QString& window) {
        press(window, QStringLiteral("关闭"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return season_window(window) == nullptr; }, patience_ms));
    }

    void change(Change what) {
        switch (what) {
            case Change::record_appended: {
                RecordEngine engine;
                ASSERT_EQ(layout().open(engine, dir_.local_record_file()), OpenError::none);
                ASSERT_TRUE(engine.append_record(later_unit()));
                return;
            }
            case Change::verdict_given: {
                RecordEngine engine;
                ASSERT_EQ(layout().open(engine, dir_.local_record_file()), OpenError::none);
                RecordTransaction transaction(engine);
                ASSERT_TRUE(engine.write_field(program_.fields.verdicts.first, "1"));
                ASSERT_TRUE(engine.write_field(program_.fields.verdict_date, "2021年6月15日"));
                ASSERT_TRUE(transaction.commit());
                return;
            }
            case Change::summary_replaced: {
                QFile::remove(elsewhere_.filePath(QStringLiteral("备份.edb")));
                const QString restored = outside_file(
                    QStringLiteral("备份.edb"), {unit(named("丁"), "370200004"), later_unit()});
                ASSERT_NE(stored_records().size(), 2u) << "the copy differs from the summary";
                ASSERT_TRUE(atomic_copy(restored, dir_.local_record_file()));
                return;
            }
            case Change::history_made:
                ASSERT_FALSE(QFile::exists(bureau::verdict_history_file(layout())));
                ASSERT_TRUE(test_support::make_record_file(bureau::verdict_history_file(layout()),
                                                           dir_.password(), {history_entry()},
                                                           bureau::verdict_history_field_count));
                return;
            case Change::history_appended: {
                RecordEngine engine;
                ASSERT_EQ(
                    engine.open_record_file(bureau::verdict_history_file(layout()), {},
                                            dir_.password(), bureau::verdict_history_field_count),
                    OpenError::none);
                Record entry = history_entry();
                entry[0] = QStringLiteral("2021-06-15 10:00:00");
                entry[7] = QStringLiteral("合格");
                ASSERT_TRUE(engine.append_record(entry));
                return;
            }
            case Change::bureautool_intake:
                return run_bureautool_intake();
        }
    }
    // An entry of the history as another officer's verdict on 甲 leaves it.
    Record history_entry() const {
        return {QStringLiteral("2021-06-15 09:00:00"),
                QStringLiteral("同事"),
                QString::fromUtf8(program_.name),
                code_of("370200001").isEmpty() ? named("甲") : code_of("370200001"),
                named("甲"),
                QStringLiteral("甲区"),
                QString(),
                QStringLiteral("不合格"),
                QStringLiteral("2021年6月15日")};
    }
    // bureautool intake of a submission holding a new unit, 戊, in a folder that names this
    // year as the tool's clock has it.
    void run_bureautool_intake() {
        const QString folder =
            elsewhere_.filePath(QStringLiteral("%1年上报").arg(QDate::currentDate().year()));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::remove(folder + QStringLiteral("/戊.edb"));
        make_file(folder + QStringLiteral("/戊.edb"),
                  {unit(named("戊"), "370200005", QStringLiteral("丙开发区"))});
        QProcess tool;
        tool.start(qEnvironmentVariable("BUREAUTOOL"),
                   {QStringLiteral("--dir"), dir_.path(), QStringLiteral("intake"), folder});
        // The window's event loop runs while the tool works, as the officer's does.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, patience_ms));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
};

TEST_P(FollowedChangesTest, EachWindowComesToShowWhatAnotherProgramWroteAsIfOpenedAfresh) {
    for (const FollowCase& given : follow_cases) {
        const QString window = QString::fromUtf8(given.window);
        SCOPED_TRACE(given.window);
        store_season();
        open_season(window);
        for (const Change what : given.changes) {
            SCOPED_TRACE(int(what));
            const QStringList before = shown_state(window);
            change(what);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown_state(window) != before; }, patience_ms))
                << "the window still shows what it read before";
            // A window that says it reads again shows what it read once the reading arrived.
            test_support::finish_readings();
            const QStringList followed = shown_state(window);
            close_season(window);
            open_season(window);
            EXPECT_EQ(shown_state(window), followed);
        }
        close_season(window);
        EXPECT_THAT(dialogs_.take_messages(), ::testing::IsEmpty());
    }
}

// While nothing changes, the shown windows read nothing again however long they stay; the
// program's own verdict is told to them once, not again when the watch sees it.
TEST_P(FollowedChangesTest, NothingChangedIsNotReadAgainAndTheOwnVerdictIsToldOnce) {
    store_season();
    open_season(QStringLiteral("总览"));
    open_season(QStringLiteral("年检记录"));
    QSignalSpy told(window_.findChild<ui::SeasonWork*>(), &ui::SeasonWork::summaryChanged);
    // Some of the watch's looks, every second while a window is shown.
    QTest::qWait(2500);
    EXPECT_EQ(told.count(), 0);

    test_support::show_and_activate(window_);
    menu("年检操作");
    save_verdict(QStringLiteral("合格"), {verdict_saved(QStringLiteral("合格"))});
    EXPECT_EQ(told.count(), 1);
    test_support::show_and_activate(open_window(QStringLiteral("总览")));
    QTest::qWait(2500);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(shown(in_window<QTableView>(QStringLiteral("年检记录"), QStringLiteral("年检记录表")))
                  .rows.size(),
              1u);
}

// A roster that cannot be read is told when 上报情况 opens; the summary changing by another
// program's hand afterwards reads the summary again without telling it again and again.
TEST_P(FollowedChangesTest, AnUnreadableRosterIsToldOnceHoweverOftenTheSummaryChanges) {
    store_season();
    QFile::remove(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")));
    const QString damaged = damaged_file(dir_.file(QStringLiteral("历年数据/2020年坏.edb")));
    dialogs_.answer_ok();
    open_season(QStringLiteral("上报情况"));
    ASSERT_EQ(dialogs_.take_messages().size(), 1u);
    QSignalSpy told(window_.findChild<ui::SeasonWork*>(), &ui::SeasonWork::summaryChanged);
    for (const Change what : {Change::record_appended, Change::summary_replaced}) {
        const int before = told.count();
        change(what);
        ASSERT_TRUE(QTest::qWaitFor([&] { return told.count() > before; }, patience_ms));
    }
    EXPECT_THAT(dialogs_.take_messages(), ::testing::IsEmpty());
    EXPECT_THAT(
        in_window<QLabel>(QStringLiteral("上报情况"), QStringLiteral("名册")).text().toStdString(),
        ::testing::HasSubstr(QDir::toNativeSeparators(damaged).toStdString()));
}

// While a question is open over the windows, what they show stays as the officer saw it; once it
// is answered they follow.
TEST_P(FollowedChangesTest, AnOpenQuestionKeepsTheWindowsAsTheyWere) {
    store_season();
    open_season(QStringLiteral("总览"));
    const QStringList before = shown_state(QStringLiteral("总览"));
    QDialog question(&window_);
    question.setModal(true);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    change(Change::record_appended);
    // Some of the watch's looks, every second while a window is shown.
    QTest::qWait(2500);
    EXPECT_EQ(shown_state(QStringLiteral("总览")), before);
    question.accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown_state(QStringLiteral("总览")) != before; },
                                patience_ms));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, FollowedChangesTest, both_programs(),
                         bureau_windows::ProgramName());

}  // namespace
}  // namespace inspection::season_windows
