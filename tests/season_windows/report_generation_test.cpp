// 生成报告… in both bureau programs: the option of last year's comparison, the PDF where the user
// saves it, read back with pdftotext, opened on the desktop or not, each failure, and the report
// made while the window stays responsive, or stopped.
#include <gmock/gmock.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "bureau_windows/programs.h"
#include "season_windows/season_window.h"
#include "support/linux_tool.h"

namespace inspection::season_windows {
namespace {

using bureau_windows::ok_message;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives 生成报告… with scripted answers and checks three results: the dialogs asked, the messages
// told and the file left on disk. Records go in first, through small_season() or directly, because
// the answers are queued before the menu item is triggered and the program reads its files while
// menu() runs. The PDF is judged from outside, by what pdftotext and pdfinfo print of it. Two
// tests also act while menu() is still running: a timer counts ticks during the work, and an event
// filter presses 停止.
const QString progress_window = QStringLiteral("生成报告");
// Compared through ElementsAre, so a list that expects this alone also proves that no other
// message was shown.
const Message open_now{QStringLiteral("报告已生成。是否现在打开？"), QString(),
                       ui::Buttons::yes_no};

// What a program prints of a file, or nothing when it fails.
std::string output_of(const QString& program, const QStringList& arguments) {
    // A tool that fails gives an empty string, so a check for text that must be in the report
    // fails with it.
    const test_support::LinuxToolRun ran = test_support::run_linux_tool(program, arguments);
    if (ran.exit_code != 0) return {};
    return ran.out.toStdString();
}
// The "-" makes pdftotext write to standard output instead of a file beside the PDF, so the folder
// checked for stray files gets none from the test.
std::string pdf_text(const QString& pdf) {
    return output_of(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

class ReportGenerationTest : public SeasonWindowTest {
protected:
    // Doubles as the name the save dialog must suggest, so the year in it has to be the season's.
    QString report_path() const { return dir_.file(QStringLiteral("数据/2021年年检报告.pdf")); }
    // This year's summary of three, and last year's archive (and an older one) of one.
    void small_season() {
        // The 2018 archive is there to be passed over: the option must name 2020, the latest year
        // before this one.
        archive(QStringLiteral("2018年汇总.edb"), {judged(named("甲"), "370200001")});
        archive(QStringLiteral("2020年汇总.edb"), {judged(named("甲"), "370200001")});
        store_records({judged(named("甲"), "370200001"), judged(named("乙"), "370200002"),
                       unit(named("丙"), "370200003")});
    }
    // 生成报告… answered: the option, the save dialog, then the messages answered in turn.
    std::vector<Message> generate(std::optional<bool> compare, std::optional<QString> path,
                                  std::initializer_list<ui::Answer> answers = {}) {
        // Answers are queued before the menu item is triggered, as the dialogs take them while it
        // runs. A compare of nullopt cancels the option dialog, so no save answer is queued; a
        // path of nullopt cancels the save dialog that follows. In both cases no report is made.
        dialogs_.answer_option(compare);
        if (compare) dialogs_.answer_save_file(path);
        for (const ui::Answer answer : answers) dialogs_.answer(answer);
        menu("生成报告…");
        // Read straight after menu(): the callers count on the report being written, refused or
        // stopped by then, and check the file at once too.
        return dialogs_.take_messages();
    }
};

TEST_P(ReportGenerationTest, AsksForLastYearsComparisonNamingTheArchiveAndSuggestsThePdfInData) {
    small_season();
    // Cancelled at the option: the save dialog must not appear and 数据 stays empty.
    generate(std::nullopt, std::nullopt);
    ASSERT_EQ(dialogs_.option_dialogs().size(), 1u);
    const auto& asked = dialogs_.option_dialogs().front();
    EXPECT_EQ(asked.title, QStringLiteral("生成报告"));
    EXPECT_TRUE(asked.checked);
    EXPECT_EQ(
        asked.option,
        QStringLiteral("附上与2020年的对比（%1）")
            .arg(QDir::toNativeSeparators(dir_.file(QStringLiteral("历年数据/2020年汇总.edb")))));
    EXPECT_THAT(dialogs_.save_dialogs(), IsEmpty());
    EXPECT_THAT(QDir(dir_.file("数据")).entryList(QDir::Files), IsEmpty());

    // Goes one step further and cancels the save dialog, which shows what it suggests while still
    // writing no file.
    generate(true, std::nullopt);
    ASSERT_EQ(dialogs_.save_dialogs().size(), 1u);
    EXPECT_EQ(dialogs_.save_dialogs().front().suggested, report_path());
    EXPECT_EQ(dialogs_.save_dialogs().front().filters,
              QStringList{QStringLiteral("PDF 文件|*.pdf")});
    EXPECT_THAT(QDir(dir_.file("数据")).entryList(QDir::Files), IsEmpty());
}

TEST_P(ReportGenerationTest, WritesTheToolsPagesWithOrWithoutTheComparison) {
    small_season();
    for (const bool compare : {true, false}) {
        // Each case has its own file, so the second run can't be judged by the PDF the first one
        // left.
        const QString path = dir_.file(compare ? "数据/对比.pdf" : "数据/无对比.pdf");
        EXPECT_THAT(generate(compare, path, {ui::Answer::no}), ElementsAre(open_now));
        const std::string text = pdf_text(path);
        EXPECT_THAT(text, HasSubstr("2021年"));
        EXPECT_THAT(text, HasSubstr("一、各区县一览"));
        EXPECT_THAT(text, HasSubstr("三、各区县年检结果"));
        if (compare) {
            EXPECT_THAT(text, HasSubstr("四、与2020年相比"));
        } else {
            // Looking for the numeral alone shows that no fourth section of any title was written,
            // not merely that the comparison's heading is missing.
            EXPECT_THAT(text, Not(HasSubstr("四、")));
        }
        // pdfinfo prints the document's properties rather than its pages; the running program's
        // name must be among them.
        EXPECT_THAT(output_of(QStringLiteral("pdfinfo"), {path}),
                    HasSubstr(QCoreApplication::applicationName().toStdString()));
    }
    EXPECT_THAT(dialogs_.opened_on_desktop(), IsEmpty());
}

TEST_P(ReportGenerationTest, OpensTheReportOnTheDesktopWhenAskedAndSaysWhenItCannot) {
    small_season();
    EXPECT_THAT(generate(true, report_path(), {ui::Answer::yes}), ElementsAre(open_now));
    EXPECT_THAT(dialogs_.opened_on_desktop(), ElementsAre(report_path()));
    // From here the desktop refuses to open files. The second run saves over the first report and
    // needs two answers in order: yes to opening it, then OK to the message that no program was
    // found.
    dialogs_.set_desktop_opens(false);
    EXPECT_THAT(
        generate(true, report_path(), {ui::Answer::yes, ui::Answer::ok}),
        ElementsAre(open_now, ok_message(QStringLiteral("没有找到能打开 PDF 文件的程序。报告在：") +
                                         QDir::toNativeSeparators(report_path()))));
}

TEST_P(ReportGenerationTest, AFolderThatCannotBeWrittenIsToldAndNothingIsWritten) {
    small_season();
    const QString path = dir_.file(QStringLiteral("没有的文件夹/报告.pdf"));
    // Only one answer is queued after the save dialog: the failure message comes in place of the
    // question whether to open the report, not before it.
    EXPECT_THAT(generate(true, path, {ui::Answer::ok}),
                ElementsAre(ok_message(QStringLiteral("报告文件无法写入：") +
                                       QDir::toNativeSeparators(path))));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(ReportGenerationTest, WithoutAnArchiveBeforeThisYearTheOptionIsOffAndCannotBeHad) {
    store_records({judged(named("甲"), "370200001")});
    // The archive bears the season's own year, 2021, so it must not count as an earlier one to
    // compare with.
    archive(QStringLiteral("2021年汇总.edb"), {judged(named("甲"), "370200001")});
    // Ticks the option although it is offered unticked. The answers are queued by hand because
    // generate(true, …) would also queue one for a save dialog, which must not appear here.
    dialogs_.answer_option(true);
    dialogs_.answer_ok();
    menu("生成报告…");
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(
                    QStringLiteral("历年数据中没有2021年以前的存档，无法对比，报告没有写出。"))));
    const auto& asked = dialogs_.option_dialogs().front();
    EXPECT_FALSE(asked.checked);
    EXPECT_EQ(asked.option, QStringLiteral("附上与上一年的对比（历年数据中没有2021年以前的存档）"));
    EXPECT_THAT(dialogs_.save_dialogs(), IsEmpty());
    // Without the comparison the missing archive is no obstacle, and the same season gives a
    // report.
    EXPECT_THAT(generate(false, report_path(), {ui::Answer::no}), ElementsAre(open_now));
    EXPECT_THAT(pdf_text(report_path()), Not(HasSubstr("四、")));
}

TEST_P(ReportGenerationTest, ASummaryThatCannotBeOpenedIsToldAndNothingIsWritten) {
    small_season();
    const QString summary = dir_.local_record_file();
    QFile file(summary);
    // Overwrites the summary that small_season() has just stored, so it must come after that call.
    // The 4096 bytes of x are no record file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const std::vector<Message> told = generate(true, report_path(), {ui::Answer::ok});
    ASSERT_EQ(told.size(), 1u);
    // Only the start and end of the message are fixed; between them stands the reason for the
    // failure, which the test leaves open.
    EXPECT_TRUE(told[0].text.startsWith(
        QStringLiteral("汇总数据文件无法打开：%1：").arg(QDir::toNativeSeparators(summary))));
    EXPECT_TRUE(told[0].text.endsWith(QStringLiteral("，报告没有写出。")));
    EXPECT_FALSE(QFile::exists(report_path()));
}

// The report is read and drawn on a worker: the window's event loop runs meanwhile (a timer fires
// while the progress shows), and the progress goes once the report is written.
TEST_P(ReportGenerationTest, TheWindowStaysResponsiveWhileTheReportIsMade) {
    small_season();
    int ticks_while_made = 0;
    QTimer ticks;
    // The timer fires only if the event loop runs during the work. A tick counts when the progress
    // window is there, has its "reading" property set and holds both the bar and the 停止 button, so
    // ticks before or after the work add nothing.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        QWidget* progress = season_window(progress_window);
        if (progress && progress->property("reading").toBool() &&
            progress->findChild<QProgressBar*>(QStringLiteral("进度")) &&
            progress->findChild<QPushButton*>(QStringLiteral("停止"))) {
            ++ticks_while_made;
        }
    });
    // One millisecond, so that even a report made quickly leaves room for a tick. How many come
    // depends on the machine, hence the check for more than none.
    ticks.start(1);
    EXPECT_THAT(generate(true, report_path(), {ui::Answer::no}), ElementsAre(open_now));
    EXPECT_GT(ticks_while_made, 0);
    EXPECT_EQ(season_window(progress_window), nullptr);
    EXPECT_THAT(pdf_text(report_path()), HasSubstr("四、与2020年相比"));
}

// Clicks 停止 as soon as the progress of the report shows, before the worker's report can arrive.
class StopOnShow : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Installed on the application, the filter sees the events of all its objects, so it picks
        // out the Show event of the progress window by object name. The click happens inside that
        // event's delivery, before control returns to the event loop.
        if (event->type() == QEvent::Show && watched->objectName() == progress_window) {
            if (auto* stop = watched->findChild<QPushButton*>(QStringLiteral("停止")))
                stop->click();
        }
        // The base class returns false, which lets the event go on to its object; returning true
        // would swallow it.
        return QObject::eventFilter(watched, event);
    }
};

TEST_P(ReportGenerationTest, StoppedTheReportIsDroppedWithNothingWrittenOrTold) {
    small_season();
    StopOnShow stop;
    QCoreApplication::instance()->installEventFilter(&stop);
    EXPECT_THAT(generate(true, report_path()), IsEmpty());
    // Must be removed before the last generate(), or that report would be stopped as well.
    QCoreApplication::instance()->removeEventFilter(&stop);
    EXPECT_EQ(season_window(progress_window), nullptr);
    EXPECT_FALSE(QFile::exists(report_path()));
    EXPECT_THAT(QDir(dir_.file("数据")).entryList(QDir::Files), IsEmpty());
    // The next report is made as ever.
    EXPECT_THAT(generate(true, report_path(), {ui::Answer::no}), ElementsAre(open_now));
    EXPECT_TRUE(QFile::exists(report_path()));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ReportGenerationTest, bureau_windows::both_programs(),
                         bureau_windows::ProgramName());

}  // namespace
}  // namespace inspection::season_windows
