#include <gtest/gtest.h>

#ifndef _WIN32
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <functional>
#include <vector>

#include "bureautool/tool_run.h"
#include "common/bureau/bureau_program.h"
#include "common/files/file_state.h"
#include "common/files/scratch_folder.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/program_layout.h"
#include "common/settings/record_password.h"
#include "support/held_lock.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "xls/workbook_probe.h"

namespace inspection {
namespace {

using test_support::field;
using test_support::file_bytes;
using test_support::finish;
using test_support::kindergarten;
using test_support::make_record_file;
using test_support::numbered_record;
using test_support::preschool_class;
using test_support::read_records;
using test_support::Record;
using test_support::run_tool;
using test_support::start_tool;
using test_support::TemporaryProgramDir;
using test_support::ToolRun;
using test_support::write_bytes;
using test_support::write_records;
using Records = std::vector<Record>;
using Rows = std::vector<QStringList>;

// The codes are written out again here, so a change of a number in the tool makes tests fail.
// Duplicates leave a run at 0, while one refused file is enough for 3 even when other files were
// imported. 2 stands for a run that could not begin, 4 for one stopped by a signal.
constexpr int exit_ok = 0;
constexpr int exit_usage = 1;
constexpr int exit_nothing = 2;
constexpr int exit_refused = 3;
constexpr int exit_stopped = 4;

const int this_year = QDate::currentDate().year();

// A terminal of the test's own is a pseudo-terminal, which Windows does not have (a console cannot
// be read back by the program that made it, under Wine least of all): the progress line is
// checked where pseudo-terminals are.
#ifndef _WIN32
// What a run wrote on its standard output (a pipe) and on its standard error, which was a
// terminal of its own.
struct TerminalRun {
    int exit_code = -1;
    QByteArray out;
    QByteArray terminal;
};

TerminalRun run_tool_on_terminal(const QStringList& arguments) {
    TerminalRun run;
    int terminal = -1;
    int terminal_side = -1;
    int out[2];
    if (::openpty(&terminal, &terminal_side, nullptr, nullptr, nullptr) != 0 || ::pipe(out) != 0) {
        return run;
    }
    std::vector<QByteArray> texts = {QFile::encodeName(qEnvironmentVariable("BUREAUTOOL"))};
    for (const QString& argument : arguments) texts.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(terminal_side, STDERR_FILENO);
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    }
    ::close(terminal_side);
    ::close(out[1]);
    // Both are read as they fill, so that neither blocks the tool.
    std::array<pollfd, 2> ends = {pollfd{out[0], POLLIN, 0}, pollfd{terminal, POLLIN, 0}};
    std::array<QByteArray*, 2> into = {&run.out, &run.terminal};
    while (ends[0].fd >= 0 || ends[1].fd >= 0) {
        if (::poll(ends.data(), ends.size(), -1) < 0) break;
        for (size_t n = 0; n < ends.size(); ++n) {
            if (ends[n].fd < 0 || ends[n].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(ends[n].fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(ends[n].fd);
                ends[n].fd = -1;
            } else {
                into[n]->append(buffer, got);
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}
#endif

// The report's lines after its header; the test fails when the file lacks the byte-order mark,
// the header or is malformed.
Rows read_csv_report(const QString& path) {
    const std::vector<QStringList> lines = test_support::csv_report_lines(path);
    // An unusable file gives no rows, and looking at its first line below would be invalid.
    if (lines.empty()) return {};
    EXPECT_EQ(lines.front(), QStringList({"文件", "区县", "名称", "编码", "结果", "原因"}));
    return Rows(lines.begin() + 1, lines.end());
}

// Builds an expected report line for a file whose record could be read: the reason stays empty.
// The code is optional because classes have none, and their column is then blank.
QStringList row(const QString& file, const Record& record, int district, int name,
                std::optional<int> code, const QString& result) {
    return {file,
            field(record, district),
            field(record, name),
            code ? field(record, *code) : QString(),
            result,
            QString()};
}

QStringList kindergarten_row(const QString& file, const Record& record, const QString& result) {
    return row(file, record, kindergarten::district, kindergarten::name, kindergarten::code,
               result);
}

// A refused file yields no record, so district, name and code stay blank and the reason takes the
// last column.
QStringList refused_row(const QString& file, const QString& result, const QString& reason) {
    return {file, {}, {}, {}, result, reason};
}

// A bureau program directory and a folder where a season's submissions arrive.
class BureauToolTest : public ::testing::Test {
protected:
    // The field count decides which layout the summary in the program directory has. The default
    // serves the kindergarten tests, and a derived fixture may pass another.
    explicit BureauToolTest(int field_count = kindergarten_field_count) : program_(field_count) {}

    QString summary() const { return program_.local_record_file(); }
    QString password() const { return program_.password(); }
    QString arrived(const QString& relative) const { return season_.filePath(relative); }
    // The directory option belongs before the command, and the command's own arguments follow it.
    QStringList intake(const QStringList& arguments) const {
        return QStringList{"--dir", program_.path(), "intake"} + arguments;
    }

    // A kindergarten's submission as kgfill's 导出上报数据 makes it: its local record file
    // copied into its 数据 by the shared export, named after the year and the kindergarten;
    // then carried to folder of the arrivals.
    QString submit(const QString& folder, const Record& record) const {
        // A program directory for this one submission, so the file is made from a summary with a
        // single record. It disappears at the end of the function, which is why the export is
        // copied out.
        TemporaryProgramDir kgfill;
        EXPECT_TRUE(write_records(kgfill.local_record_file(), kgfill.password(), {record}));
        const ProgramLayout layout(kgfill.path(), kindergarten_field_count);
        const QString name = QString::number(this_year) + QStringLiteral("年") +
                             field(record, kindergarten::name) + QStringLiteral("上报数据库.edb");
        RecordEngine engine;
        EXPECT_TRUE(export_record_file(engine, layout, name));
        // The files are closed before the copy is taken, so nothing is still held open by the
        // engine.
        engine.close_all_record_files();
        const QString target = arrived(folder + QLatin1Char('/') + name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so the same name cannot be submitted twice to one
        // folder; the check would fail.
        EXPECT_TRUE(QFile::copy(layout.in_data_dir(name), target));
        return target;
    }

    // A record file of the program's layout holding records, made directly.
    QString arrive(const QString& relative, const Records& records,
                   int field_count = kindergarten_field_count) const {
        const QString path = arrived(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Written with the program's own password, so the tool can open it. Tests of other layouts
        // must pass their field count, since the default is the kindergarten one.
        EXPECT_TRUE(make_record_file(path, password(), records, field_count));
        return path;
    }

    Records summary_records(int field_count = kindergarten_field_count) const {
        // A summary that cannot be read counts as empty, which fails a comparison with expected
        // records but would go unnoticed where none are expected.
        return read_records(summary(), password(), field_count).value_or(Records{});
    }

    // Three folders kept apart: reports go to out_, so they do not end up in season_, which many
    // runs search as a whole.
    TemporaryProgramDir program_;
    QTemporaryDir season_;
    QTemporaryDir out_;
};

TEST_F(BureauToolTest, ASeasonIsImportedInPathOrderAndASecondRunFindsOnlyDuplicates) {
    const Records records = {
        kindergarten("乙区", "星星幼儿园", "200000001"),
        kindergarten("甲区", "阳光幼儿园", "100000001"),
        kindergarten("甲区", "月亮,\"小\"幼儿园\n二部", "100000002"),
        kindergarten("甲区", "同码幼儿园", "100000001"),  // the same code as 阳光幼儿园
    };
    // kgfill cannot export a name with quotes (no file may be named so): that one arrives
    // otherwise. In code point order 乙区 comes before 甲区, and 一街 before 二街.
    const QStringList files = {submit("乙区", records[0]), submit("甲区/一街", records[1]),
                               arrive("甲区/二街/月亮.edb", {records[2]}),
                               submit("甲区/二街", records[3])};
    const QString damaged = arrived("甲区/损坏.edb");
    QByteArray bytes = file_bytes(files[1]);
    // Half of a real submission: it begins as a proper record file does and must still be refused
    // as not being one.
    bytes.truncate(bytes.size() / 2);
    write_bytes(damaged, bytes);
    const QString report = out_.filePath("第一次.csv");

    const ToolRun first = run_tool(intake({"--report", report, arrived("乙区"), arrived("甲区")}));

    // Three records went in, but the one damaged file decides the exit code.
    EXPECT_EQ(first.exit_code, exit_refused) << first.err.toStdString();
    EXPECT_EQ(summary_records(), Records({records[0], records[1], records[2]}));
    // The rows follow the paths, not the order in which the files were made. In 二街 the exported
    // file comes before 月亮.edb because its name begins with the year's digits. 同码幼儿园 is a
    // duplicate because 阳光幼儿园, with the same code, was imported from 一街 just before.
    const Rows expected = {
        kindergarten_row(files[0], records[0], "已导入"),
        kindergarten_row(files[1], records[1], "已导入"),
        kindergarten_row(files[3], records[3], "重复"),
        kindergarten_row(files[2], records[2], "已导入"),
        refused_row(damaged, "拒绝", describe(OpenError::not_record_file)),
    };
    EXPECT_EQ(read_csv_report(report), expected);
    // Only the refusal reaches standard error: no progress line off a terminal.
    EXPECT_EQ(first.err.count(QLatin1Char('\n')), 1) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains(damaged)) << first.err.toStdString();
    // A name with a comma, quotes and a line break is quoted, the quotes doubled.
    EXPECT_TRUE(
        file_bytes(report).contains(QStringLiteral("\"月亮,\"\"小\"\"幼儿园\n二部\"").toUtf8()));

    QFile::remove(damaged);
    const QByteArray summary_before = file_bytes(summary());
    const QString again = out_.filePath("第二次.csv");
    // An empty relative path stands for the season folder itself, so one argument now covers both
    // districts.
    const ToolRun second = run_tool(intake({"--report", again, arrived("")}));

    EXPECT_EQ(second.exit_code, exit_ok) << second.err.toStdString();
    // Equal bytes show that a run with nothing but duplicates does not touch the summary at all.
    EXPECT_EQ(file_bytes(summary()), summary_before);
    const Rows rows = read_csv_report(again);
    ASSERT_EQ(rows.size(), files.size());
    for (const QStringList& line : rows)
        EXPECT_EQ(line.value(4), "重复") << line.join(',').toStdString();
}

TEST_F(BureauToolTest, ADryRunReportsWhatTheIntakeDoesAndWritesNothing) {
    // The first and third records share a code, and the second is stored in the summary
    // beforehand. The third is thus a duplicate of a record that the same run has just taken in,
    // which a dry run gets right only if it keeps track of its own imports.
    const Records records = {kindergarten("甲区", "一园", "100000001"),
                             kindergarten("甲区", "二园", "100000002"),
                             kindergarten("乙区", "一园另址", "100000001")};
    write_records(summary(), password(), {records[1]});
    for (size_t n = 0; n < records.size(); ++n) submit(QStringLiteral("%1").arg(n), records[n]);
    QDir().mkpath(arrived("3"));
    write_bytes(arrived("3/坏.edb"), "not a record file");
    const QByteArray summary_before = file_bytes(summary());
    // Names are listed with hidden entries included, so a lock or temporary file left in the
    // program directory would be noticed.
    const QStringList entries_before =
        QDir(program_.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const QString dry_csv = out_.filePath("dry.csv");
    const QString dry_xls = out_.filePath("dry.xls");
    const ToolRun dry = run_tool(intake({"--dry-run", "--report", dry_csv, arrived("")}));
    // A second dry run on the same state, this time with a workbook as its report. Its lines can
    // equal those of the first only if the first changed nothing.
    const ToolRun dry_again = run_tool(intake({"--dry-run", "--report", dry_xls, arrived("")}));

    EXPECT_EQ(dry.exit_code, exit_refused) << dry.err.toStdString();
    EXPECT_EQ(dry_again.exit_code, exit_refused);
    EXPECT_EQ(file_bytes(summary()), summary_before);
    EXPECT_EQ(QDir(program_.path()).entryList(QDir::AllEntries | QDir::Hidden), entries_before);
    const Rows dry_rows = read_csv_report(dry_csv);

    // The .xls report of the same dry run holds the same lines under the same header.
    const std::optional<probe::Workbook> workbook = probe::describe(dry_xls);
    ASSERT_TRUE(workbook);
    ASSERT_EQ(workbook->sheets.size(), 1u);
    const probe::Sheet& sheet = workbook->sheets.front();
    EXPECT_EQ(sheet.text(1, 1), "文件");
    EXPECT_EQ(sheet.text(1, 6), "原因");
    for (size_t r = 0; r < dry_rows.size(); ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(sheet.text(static_cast<int>(r) + 2, c + 1), dry_rows[r].value(c));
        }
    }

    const QString real_csv = out_.filePath("real.csv");
    // The real run comes last because it changes the summary that the dry runs were meant to find
    // untouched.
    const ToolRun real = run_tool(intake({"--report", real_csv, arrived("")}));
    EXPECT_EQ(real.exit_code, exit_refused);
    Rows real_rows = read_csv_report(real_csv);
    // The wording for an imported record is the one permitted difference between the two reports,
    // so it is evened out before they are compared.
    for (QStringList& line : real_rows) {
        if (line[4] == "已导入") line[4] = "将导入";
    }
    EXPECT_EQ(dry_rows, real_rows);
    EXPECT_EQ(std::count_if(dry_rows.begin(), dry_rows.end(),
                            [](const QStringList& line) { return line[4] == "将导入"; }),
              1);
    // The record stored beforehand stays first and the imported one is added behind it.
    EXPECT_EQ(summary_records(), Records({records[1], records[0]}));
}

// Each file the window's import refuses is refused with the window's reason, and the summary
// file itself is never taken as a submission.
TEST_F(BureauToolTest, RefusedFilesAreReportedWithTheirReasonAndTheRestImported) {
    const Record good = kindergarten("甲区", "好园", "100000001");
    const QString good_file = arrive("5好.edb", {good});
    struct Refused {
        QString file;
        QString reason;
    };
    // Four ways to be refused: the layout of the other program, another password, no content, and
    // the program's own summary. A wrong password gives the same reason as a file of another kind.
    // Two entries are functions called on the spot, which make their file and return its path.
    const std::vector<Refused> refused = {
        {arrive("1学前班.edb", {preschool_class("甲区", "一班")}, preschool_field_count),
         describe(OpenError::wrong_layout)},
        {[&] {
             const QString path = arrived("2别的密码.edb");
             EXPECT_TRUE(make_record_file(path, "另一个密码", {good}));
             return path;
         }(),
         describe(OpenError::not_record_file)},
        {[&] {
             const QString path = arrived("3空.edb");
             write_bytes(path, {});
             return path;
         }(),
         QStringLiteral("文件是空的（0 字节），不是数据文件。")},
        {summary(), QStringLiteral("这是本程序目录自己的汇总数据文件 基础库.edb，不是上报数据。")},
    };
    QStringList arguments = {"--report", out_.filePath("r.csv"), season_.path()};
    // Files in the season folder are named a second time here, once through the folder and once by
    // themselves. One row per file is expected below, so a file reached twice may be handled only
    // once.
    for (const Refused& file : refused) arguments.append(file.file);

    const ToolRun run = run_tool(intake(arguments));

    EXPECT_EQ(run.exit_code, exit_refused);
    EXPECT_EQ(summary_records(), Records({good}));
    Rows expected = {kindergarten_row(good_file, good, "已导入")};
    for (const Refused& file : refused)
        expected.push_back(refused_row(file.file, "拒绝", file.reason));
    Rows rows = read_csv_report(out_.filePath("r.csv"));
    // Both lists are sorted, so this test does not depend on the order of the rows; another test
    // checks that.
    std::sort(expected.begin(), expected.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, expected);
    for (const Refused& file : refused) {
        EXPECT_TRUE(run.err.contains(file.file + "：拒绝：" + file.reason))
            << run.err.toStdString();
    }
}

TEST(BureauToolHelp, NamesTheCommandItsOptionsAndEveryExitCode) {
    const ToolRun run = run_tool({"--help"});
    EXPECT_EQ(run.exit_code, exit_ok);
    // The numbers are looked for at the start of an indented line, so a digit elsewhere in the
    // help does not count as an explained exit code.
    for (const char* text : {"intake", "--dir", "--dry-run", "--roster", "--report", "退出码：",
                             "\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  "}) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
    }
}

TEST(BureauToolVersion, IsTheProjectsOnOneLine) {
    const ToolRun run = run_tool({"--version"});
    EXPECT_EQ(run.exit_code, exit_ok);
    EXPECT_EQ(run.out, QStringLiteral("bureautool (qinglan-inspection) " PROJECT_VERSION "\n"));
}

// Every refusal of the whole run: a message, the exit code, and nothing imported or written.
TEST_F(BureauToolTest, ARunThatCannotStartImportsNothing) {
    // A submission that could be imported, so an unchanged summary is due to the refusal and not
    // to a lack of data.
    const QString submission = arrive("a.edb", {kindergarten("甲区", "一园", "100000001")});
    const QString report = out_.filePath("r.csv");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QStringList arguments;  // after "intake"
        int exit_code;
        QString message;
    };
    // QSettings writes its file at the latest when the object is destroyed, that is, when this
    // function returns and before the tool is started.
    const auto set_password = [&](const QString& text) {
        QSettings settings(program_.file(settings_file_name()), QSettings::IniFormat);
        settings.setValue("record_password", text);
    };
    // The cases share one directory, and what a prepare step does stays in force for the later
    // ones. From the wrong password on, the summary can no longer be opened as it was, so a new
    // case that needs it intact belongs before that one.
    const std::vector<Case> cases = {
        {"no path", [] {}, {}, exit_usage, "intake 需要"},
        {"unknown option", [] {}, {"--quick", submission}, exit_usage, "--quick"},
        {"report of another kind",
         [] {},
         {"--report", out_.filePath("r.txt"), submission},
         exit_usage,
         "r.txt"},
        {"missing path", [] {}, {submission, arrived("没有这个")}, exit_nothing, "路径不存在"},
        {"folder without .edb",
         [&] { QDir().mkpath(arrived("空")); },
         {submission, arrived("空")},
         exit_nothing,
         "没有 .edb"},
        {"report folder missing",
         [] {},
         {"--report", out_.filePath("无/r.csv"), submission},
         exit_nothing,
         "报告文件无法写入"},
        {"roster unreadable",
         [&] { write_bytes(arrived("名册.bin"), "x"); },
         {"--roster", arrived("名册.bin"), submission},
         exit_nothing,
         "名册无法打开"},
        {"wrong password",
         [&] { set_password("别的"); },
         {submission},
         exit_nothing,
         describe(OpenError::not_record_file)},
        {"summary damaged",
         [&] {
             // Takes back the password set by the case before, so that the damaged summary is the
             // one remaining cause.
             QFile::remove(program_.file(settings_file_name()));
             write_bytes(summary(), QByteArray(4096, 'x'));
         },
         {submission},
         exit_nothing,
         describe(OpenError::not_record_file)},
        {"summary missing",
         [&] { QFile::remove(summary()); },
         {submission},
         exit_nothing,
         describe(OpenError::missing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the snapshot, because two of the cases change or remove the summary
        // themselves and the tool must not be blamed for it.
        c.prepare();
        const QByteArray summary_before = file_bytes(summary());
        const ToolRun run = run_tool(intake(c.arguments));
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(file_bytes(summary()), summary_before);
        EXPECT_FALSE(QFile::exists(report));
    }
}

// Who was expected: the latest year's archive by default, or a roster given.
TEST_F(BureauToolTest, TheRosterTellsWhoHasNotReportedAndWhoIsNew) {
    const Record a = kindergarten("甲区", "甲一园", "100000001");
    const Record b = kindergarten("甲区", "甲二园", "100000002");
    const Record missing = kindergarten("乙区", "乙一园", "200000001");
    const Record fresh = kindergarten("乙区", "乙新园", "200000009");
    const Record older = kindergarten("丙区", "旧年园", "300000001");
    submit("上报", a);
    submit("上报", b);
    submit("上报", fresh);
    // The latest year is 2024, and of its two archives the first by name: 乙 before 甲.
    EXPECT_TRUE(make_record_file(program_.file("历年数据/2023年青岚市幼儿园汇总数据库.edb"),
                                 password(), {older}));
    EXPECT_TRUE(make_record_file(program_.file("历年数据/2024年乙区幼儿园汇总数据库.edb"),
                                 password(), {a, b, missing}));
    EXPECT_TRUE(make_record_file(program_.file("历年数据/2024年甲区幼儿园汇总数据库.edb"),
                                 password(), {older}));
    const QString latest = program_.file("历年数据/2024年乙区幼儿园汇总数据库.edb");

    const ToolRun console = run_tool(intake({arrived("上报")}));

    EXPECT_EQ(console.exit_code, exit_ok) << console.err.toStdString();
    EXPECT_TRUE(console.out.contains("名册：" + latest)) << console.out.toStdString();
    EXPECT_TRUE(console.out.contains("已导入 3，重复 0，拒绝 0，年份不符 0，未上报 1，新增 1"))
        << console.out.toStdString();
    // 乙区's new kindergarten is 新增, not 已上报: 名册 = 已上报 + 未上报 in every row.
    EXPECT_TRUE(
        console.out.contains("\n区县\t名册\t已上报\t未上报\t新增\n"
                             "全市\t3\t2\t1\t1\n"
                             "甲区\t2\t2\t0\t0\n"
                             "乙区\t1\t0\t1\t1\n"))
        << console.out.toStdString();
    EXPECT_TRUE(console.out.contains("未上报（1）：\n  乙区\t乙一园\t200000001\n"))
        << console.out.toStdString();
    EXPECT_FALSE(console.out.contains("旧年园"));

    const QString given = arrive("名册/全市.edb", {a, missing, older});
    const ToolRun with_roster =
        run_tool(intake({"--roster", given, "--report", out_.filePath("r.csv"), arrived("上报")}));
    EXPECT_EQ(with_roster.exit_code, exit_ok);
    const Rows rows = read_csv_report(out_.filePath("r.csv"));
    const Rows tail(rows.end() - 4, rows.end());
    EXPECT_EQ(
        tail,
        Rows({kindergarten_row(given, missing, "未上报"), kindergarten_row(given, older, "未上报"),
              kindergarten_row(summary(), fresh, "新增"), kindergarten_row(summary(), b, "新增")}));
}

TEST_F(BureauToolTest, WithoutARosterTheRunSaysSoAndChecksNoCompleteness) {
    arrive("a.edb", {kindergarten("甲区", "一园", "100000001")});
    const ToolRun run = run_tool(intake({season_.path()}));
    EXPECT_EQ(run.exit_code, exit_ok);
    EXPECT_TRUE(run.out.contains("没有名册")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("未上报（"));
    EXPECT_TRUE(run.out.contains("甲区\t1\n"));
}

// The progress line is for a person at a terminal; the results stay on standard output alone.
#ifndef _WIN32
TEST_F(BureauToolTest, AProgressLineIsShownOnlyWhenStandardErrorIsATerminal) {
    for (int n = 1; n <= 3; ++n) {
        arrive(QStringLiteral("%1.edb").arg(n),
               {kindergarten("甲区", QStringLiteral("园%1").arg(n),
                             QStringLiteral("10000000%1").arg(n))});
    }
    const TerminalRun run = run_tool_on_terminal(intake({season_.path()}));

    EXPECT_EQ(run.exit_code, exit_ok);
    const QString terminal = QString::fromUtf8(run.terminal);
    EXPECT_TRUE(terminal.contains("\r文件 1/3，已导入 1 条，")) << terminal.toStdString();
    EXPECT_TRUE(terminal.contains("\r文件 3/3，已导入 3 条，")) << terminal.toStdString();
    EXPECT_TRUE(terminal.endsWith("\r\033[K")) << terminal.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已导入 3，").toUtf8()));
    EXPECT_FALSE(run.out.contains('\r'));
    EXPECT_FALSE(run.out.contains('\033'));
}
#endif

// The same fixture over a summary of the preschool layout. The helpers still default to the
// kindergarten field count, so the tests here pass their own.
class PreschoolIntakeTest : public BureauToolTest {
protected:
    PreschoolIntakeTest() : BureauToolTest(preschool_field_count) {}
};

// Classes are told apart by name, have no code, and only files whose path names this year
// are taken, as pssummary takes them.
TEST_F(PreschoolIntakeTest, OnlyThisYearsFilesAreTakenAndClassesAreKeyedByName) {
    const Records classes = {
        preschool_class("甲区", "红星学前班"), preschool_class("乙区", "红星学前班"),
        preschool_class("乙区", "向阳学前班"), preschool_class("甲区", "去年班")};
    const QString year = QString::number(this_year);
    const QStringList files = {
        arrive(year + "/a.edb", {classes[0]}, preschool_field_count),
        arrive(year + "/b.edb", {classes[1], classes[2]}, preschool_field_count),
        arrive(QString::number(this_year - 1) + "/c.edb", {classes[3]}, preschool_field_count)};

    const ToolRun run = run_tool(intake({"--report", out_.filePath("r.csv"), season_.path()}));

    EXPECT_EQ(run.exit_code, exit_refused);
    EXPECT_EQ(summary_records(preschool_field_count), Records({classes[0], classes[2]}));
    const auto class_row = [](const QString& file, const Record& record, const QString& result) {
        return row(file, record, preschool::district, preschool::name, std::nullopt, result);
    };
    const Rows expected = {
        refused_row(files[2], "年份不符", bureau::preschool_summary().texts.not_this_years_file),
        class_row(files[0], classes[0], "已导入"),
        class_row(files[1], classes[1], "重复"),
        class_row(files[1], classes[2], "已导入"),
    };
    Rows rows = read_csv_report(out_.filePath("r.csv"));
    EXPECT_EQ(rows, expected);
}

// A run is stopped by a signal where there are signals. Windows has a kill only
// (TerminateProcess, which QProcess::kill calls); a console program is stopped there by a console
// control event, which reaches only processes sharing the sender's console, and a test's child
// started by QProcess has none to share: the stops a run ends itself on are checked where signals
// are.
#ifdef _WIN32
constexpr int kill_signal = 9;
#else
constexpr int kill_signal = SIGKILL;
#endif

void send_stop(QProcess& process, int signal_number) {
#ifdef _WIN32
    if (signal_number == kill_signal) process.kill();
#else
    ::kill(static_cast<pid_t>(process.processId()), signal_number);
#endif
}

// Sends the signal, then lets the season's last file go: held by another program until then, it
// keeps the run busy however fast the run merges the others; the run's result.
ToolRun stop_then_let_go(QProcess& process, int signal_number, test_support::HeldLock& last) {
    send_stop(process, signal_number);
    last.release();
    return finish(process);
}

// Waits until the file at path has changed from the state it had when first seen (when there was
// one) and then sends the signal to the process.
ToolRun interrupt_after_change(QProcess& process, const std::function<QString()>& path,
                               int signal_number, test_support::HeldLock& last) {
    std::optional<FileState> first;
    while (process.state() == QProcess::Running) {
        const QString now = path();
        const std::optional<FileState> state = now.isEmpty() ? std::nullopt : file_state(now);
        if (first && state != first) break;
        if (!first) first = state;
        // Lets QProcess see the process end, which it learns from no event loop here.
        process.waitForFinished(1);
    }
    return stop_then_let_go(process, signal_number, last);
}

// Stops an intake by a signal once it has committed its first record.
ToolRun interrupt_after_first_record(const QStringList& arguments, const QString& summary,
                                     int signal_number, test_support::HeldLock& last) {
    QProcess process;
    start_tool(process, arguments);
    return interrupt_after_change(
        process, [&] { return summary; }, signal_number, last);
}

// Stops an intake by a signal while it saves a group of records: the summary's journal is there
// from the group's first record to the end of its commit.
ToolRun interrupt_while_saving(const QStringList& arguments, const QString& summary,
                               int signal_number, test_support::HeldLock& last) {
    QProcess process;
    start_tool(process, arguments);
    const QString journal = summary + QStringLiteral("-journal");
    while (process.state() == QProcess::Running && !QFileInfo::exists(journal)) {
        process.waitForFinished(1);
    }
    return stop_then_let_go(process, signal_number, last);
}

// A signal and how the run ends on it: SIGINT and SIGTERM let it stop after the record it is
// writing and say so; SIGKILL ends it wherever it is, even inside the commit of a group of
// records, which the next writer of the file rolls back whole.
struct Interruption {
    int signal_number;
    int exit_code;  // -1: killed
    const char* message;
    bool between_records;
    bool while_saving;  // sent while a group is saved, else once a record is committed
};

bool passes_check(const QString& program_dir, const QString& path) {
    QProcess check;
    // Uses a second program, recordtool, to judge the summary, so the result does not rest on
    // bureautool's own reading. The settings directory is passed along with the file to check.
    check.start(qEnvironmentVariable("RECORDTOOL"), {"--settings", program_dir, "check", path});
    return finish(check).exit_code == exit_ok;
}

class InterruptedIntakeTest : public BureauToolTest,
                              public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedIntakeTest, LeavesWholeRecordsAndTheSameCommandCompletesIt) {
    // Enough files, each with a key of its own to derive, that the run saves several groups;
    // the last one held until the signal comes.
    Records records;
    for (int n = 0; n < 60; ++n) {
        records.push_back(kindergarten("甲区", QStringLiteral("园%1").arg(n),
                                       QStringLiteral("1%1").arg(n, 8, 10, QLatin1Char('0'))));
        arrive(QStringLiteral("%1.edb").arg(n, 3, 10, QLatin1Char('0')), {records.back()});
    }
    const QString stopped_report = out_.filePath("stopped.csv");
    test_support::HeldLock last(arrived("059.edb"), program_.password(),
                                test_support::Hold::exclusive);
    ASSERT_TRUE(last.held());

    const QStringList arguments = intake({"--report", stopped_report, season_.path()});
    const ToolRun stopped =
        GetParam().while_saving
            ? interrupt_while_saving(arguments, summary(), GetParam().signal_number, last)
            : interrupt_after_first_record(arguments, summary(), GetParam().signal_number, last);

    EXPECT_EQ(stopped.exit_code, GetParam().exit_code) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.err.contains(GetParam().message)) << stopped.err.toStdString();
    if (GetParam().between_records) {
        // Checked read-only, before any writer could roll a torn commit back.
        EXPECT_TRUE(passes_check(program_.path(), summary()));
    }
    const Records imported = summary_records();
    if (GetParam().between_records) {
        ASSERT_GE(imported.size(), 1u);
    }
    ASSERT_LT(imported.size(), records.size());
    EXPECT_EQ(imported,
              Records(records.begin(), records.begin() + static_cast<qsizetype>(imported.size())));
    // A run that could stop itself still reports every file: what it did, then what it left.
    if (GetParam().between_records) {
        const Rows rows = read_csv_report(stopped_report);
        ASSERT_EQ(rows.size(), records.size());
        for (size_t n = 0; n < rows.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(rows[n].value(0),
                      arrived(QStringLiteral("%1.edb").arg(n, 3, 10, QLatin1Char('0'))));
            EXPECT_EQ(rows[n].value(4), n < imported.size() ? "已导入" : "未处理");
            EXPECT_EQ(rows[n].value(5).isEmpty(), n < imported.size());
        }
        EXPECT_TRUE(stopped.err.contains(stopped_report)) << stopped.err.toStdString();
    } else {
        EXPECT_FALSE(QFile::exists(stopped_report));
    }

    const QString report = out_.filePath("r.csv");
    const ToolRun completed = run_tool(intake({"--report", report, season_.path()}));

    EXPECT_EQ(completed.exit_code, exit_ok) << completed.err.toStdString();
    EXPECT_TRUE(passes_check(program_.path(), summary()));
    EXPECT_EQ(summary_records(), records);
    const Rows rows = read_csv_report(report);
    ASSERT_EQ(rows.size(), records.size());
    for (size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows[n].value(4), n < imported.size() ? "重复" : "已导入") << n;
    }
}

const Interruption interruptions[] = {
#ifndef _WIN32
    {SIGINT, exit_stopped, "导入被中断", true, false},
    {SIGTERM, exit_stopped, "导入被中断", true, false},
    {SIGINT, exit_stopped, "导入被中断", true, true},
#endif
    {kill_signal, -1, "", false, false},
    {kill_signal, -1, "", false, true},
};
INSTANTIATE_TEST_SUITE_P(BySignal, InterruptedIntakeTest, ::testing::ValuesIn(interruptions));

// A dry run stopped by a signal: its scratch copy of the summary and what it saw of the files.
class StoppedDryRunTest : public BureauToolTest {
protected:
    // As in the interruption test for a real run, sixty files with distinct codes keep the tool
    // busy long enough for the signal to reach it.
    void SetUp() override {
        for (int n = 0; n < 60; ++n) {
            arrive(QStringLiteral("%1.edb").arg(n, 3, 10, QLatin1Char('0')),
                   {kindergarten("甲区", QStringLiteral("园%1").arg(n),
                                 QStringLiteral("2%1").arg(n, 8, 10, QLatin1Char('0')))});
        }
    }

    // The dry run started with the temporary folder temp_, stopped by the signal once its
    // scratch file holds a record, the last file held until then.
    ToolRun interrupted_dry_run(const QStringList& arguments, int signal_number) {
        test_support::HeldLock last(arrived("059.edb"), program_.password(),
                                    test_support::Hold::exclusive);
        EXPECT_TRUE(last.held());
        QProcess process;
        start_in_temp(process, intake(QStringList{"--dry-run"} + arguments));
        const auto copy = [&] {
            const QStringList folders = scratch_folders();
            return folders.isEmpty() ? QString() : temp_.filePath(folders.front() + "/基础库.edb");
        };
        return interrupt_after_change(process, copy, signal_number, last);
    }

    void start_in_temp(QProcess& process, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef _WIN32
        // Windows' temporary folder is the one TMP names (GetTempPath).
        environment.insert("TMP", QDir::toNativeSeparators(temp_.path()));
#else
        environment.insert("TMPDIR", temp_.path());
#endif
        process.setProcessEnvironment(environment);
        start_tool(process, arguments);
    }

    QStringList scratch_folders() const {
        // Looks for folders by the prefix of their names, so the pattern must match what the tool
        // calls them.
        return QDir(temp_.path()).entryList({"bureautool-*"}, QDir::Dirs | QDir::Hidden);
    }

    QTemporaryDir temp_;
};

#ifndef _WIN32
TEST_F(StoppedDryRunTest, SaysNothingWasWrittenAndReportsWhatItSawAndLeft) {
    const QByteArray before = file_bytes(summary());
    const QString report = out_.filePath("dry.csv");

    const ToolRun stopped = interrupted_dry_run({"--report", report, season_.path()}, SIGINT);

    EXPECT_EQ(stopped.exit_code, exit_stopped);
    EXPECT_TRUE(stopped.err.contains("试运行被中断")) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.err.contains("没有写入任何数据")) << stopped.err.toStdString();
    EXPECT_FALSE(stopped.err.contains("已导入")) << stopped.err.toStdString();
    EXPECT_FALSE(stopped.err.contains("再次运行")) << stopped.err.toStdString();
    EXPECT_EQ(file_bytes(summary()), before);
    EXPECT_TRUE(scratch_folders().isEmpty()) << scratch_folders().join(' ').toStdString();
    const Rows rows = read_csv_report(report);
    ASSERT_EQ(rows.size(), 60u);
    const auto would = std::count_if(
        rows.begin(), rows.end(), [](const QStringList& row) { return row.value(4) == "将导入"; });
    EXPECT_GE(would, 1);
    for (size_t n = static_cast<size_t>(would); n < rows.size(); ++n) {
        EXPECT_EQ(rows[n].value(4), "未处理") << n;
        EXPECT_TRUE(rows[n].value(5).startsWith("试运行中途停止")) << n;
    }
}

#endif

TEST_F(StoppedDryRunTest, AKilledRunsScratchCopyIsRemovedByTheNextRunAndALiveOneIsNot) {
    const ToolRun killed = interrupted_dry_run({season_.path()}, kill_signal);
    ASSERT_EQ(killed.exit_code, -1);
    ASSERT_EQ(scratch_folders().size(), 1);
    const ScratchFolder live(QStringLiteral("bureautool"), temp_.path());
    ASSERT_TRUE(live.is_valid());
    // A folder is taken for abandoned only once its lock has stood free for a moment.
    QThread::sleep(3);

    QProcess process;
    start_in_temp(process, intake({"--dry-run", season_.path()}));
    const ToolRun next = finish(process);

    EXPECT_EQ(next.exit_code, exit_ok) << next.err.toStdString();
    EXPECT_EQ(scratch_folders(), QStringList{QFileInfo(live.path()).fileName()});
}

}  // namespace
}  // namespace inspection
