#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

#include "bureautool/tool_run.h"
#include "common/recordfile/sqlcipher.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::csv_report_lines;
using test_support::field;
using test_support::finish;
using test_support::kindergarten;
using test_support::make_record_file;
using test_support::read_records;
using test_support::Record;
using test_support::TemporaryProgramDir;
using test_support::ToolRun;
using test_support::write_bytes;
using Records = std::vector<Record>;
using Rows = std::vector<QStringList>;

using test_support::exit_ok;
using test_support::exit_refused;

// Names whose bytes are not UTF-8, symbolic links, permissions and a user other than the test's
// are what POSIX file systems have: on Windows a name is UTF-16 whatever the program, links need
// a privilege an officer lacks and permissions are access lists, so the walks through them are
// checked where they exist.
#ifndef _WIN32
// "南京" in GBK: a name as a Windows machine writes it, which is not UTF-8.
const QByteArray gbk_name = "\xC4\xCF\xBE\xA9";
const QString gbk_shown = QStringLiteral("\\xC4\\xCF\\xBE\\xA9");

const QString permission_denied = QStringLiteral("无法读取：权限不足");

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Gives the file or folder at path a name whose bytes are not UTF-8: folder + "/" + name.
void rename_to_bytes(const QString& path, const QString& folder, const QByteArray& name) {
    ASSERT_EQ(::rename(native(path).constData(), (native(folder) + '/' + name).constData()), 0);
}

void make_link(const QString& target, const QString& link) {
    ASSERT_EQ(::symlink(native(target).constData(), native(link).constData()), 0);
}

// An SQLite database as any program writes it, with no encryption.
void make_plain_database(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(native(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE records (m1 TEXT); INSERT INTO records VALUES ('x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Hands every path below dir, dir included, to the user.
void hand_over(const QString& dir, uid_t user, gid_t group) {
    ASSERT_EQ(::lchown(native(dir).constData(), user, group), 0);
    QDirIterator below(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext()) ASSERT_EQ(::lchown(native(below.next()).constData(), user, group), 0);
}

// Runs the tool as an officer runs it, whom a folder's permissions stop. Root is never stopped,
// so as root the tool runs as nobody, who is handed the folders it works in first, and a copy of
// the tool: the build folder may lie where nobody cannot reach.
ToolRun run_tool_unprivileged(const QStringList& arguments, const QStringList& folders) {
    QProcess process;
    QTemporaryDir tool_folder;
    if (::geteuid() == 0) {
        const QString tool = tool_folder.filePath(QStringLiteral("bureautool"));
        if (!QFile::copy(qEnvironmentVariable("BUREAUTOOL"), tool) ||
            ::chmod(native(tool_folder.path()).constData(), 0755) != 0) {
            ADD_FAILURE() << "the tool cannot be copied for nobody";
            return {};
        }
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) {
            ADD_FAILURE() << "no user nobody";
            return {};
        }
        const uid_t user = nobody->pw_uid;
        const gid_t group = nobody->pw_gid;
        for (const QString& folder : folders) hand_over(folder, user, group);
        process.setChildProcessModifier([user, group] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) {
                ::_exit(126);
            }
        });
    }
    process.setProgram(::geteuid() == 0 ? tool_folder.filePath(QStringLiteral("bureautool"))
                                        : qEnvironmentVariable("BUREAUTOOL"));
    process.setArguments(arguments);
    process.start();
    EXPECT_TRUE(process.waitForStarted());
    return finish(process);
}
#endif

QStringList refused_row(const QString& file, const QString& reason) {
    return {file, {}, {}, {}, QStringLiteral("拒绝"), reason};
}

#ifndef _WIN32
QStringList imported_row(const QString& file, const Record& record) {
    return {file,
            field(record, kindergarten::district),
            field(record, kindergarten::name),
            field(record, kindergarten::code),
            QStringLiteral("已导入"),
            {}};
}
#endif

class IntakePathsTest : public ::testing::Test {
protected:
#ifndef _WIN32
    // Qt cannot remove what it cannot name: names that are not UTF-8 go by their bytes.
    void TearDown() override {
        ::nftw(
            native(season_.path()).constData(),
            [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
#endif

    QString arrived(const QString& relative) const { return season_.filePath(relative); }
    QString report() const { return out_.filePath("r.csv"); }

    QString arrive(const QString& relative, const Records& records) const {
        const QString path = arrived(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(make_record_file(path, program_.password(), records));
        return path;
    }

    // The report's rows of files, leaving out the roster's 未上报 and 新增, in path order.
    Rows file_rows() const {
        std::vector<QStringList> lines = csv_report_lines(report());
        if (!lines.empty()) lines.erase(lines.begin());
        std::erase_if(lines, [](const QStringList& line) {
            return line.value(4) == QStringLiteral("未上报") ||
                   line.value(4) == QStringLiteral("新增");
        });
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    Records summary_records() const {
        return read_records(program_.local_record_file(), program_.password()).value_or(Records{});
    }

    TemporaryProgramDir program_;
    QTemporaryDir season_;
    QTemporaryDir out_;
};

#ifndef _WIN32
// Every path the walk meets that might hold a submission has its row, with a reason that tells
// what the file is; only sound record files with records are taken, whatever their names' bytes.
TEST_F(IntakePathsTest, EveryPathMetInAFolderHasARowAndTheRefusedOnesTheirOwnReason) {
    const Record good = kindergarten("甲区", "好园", "100000001");
    const Record gbk_file = kindergarten("甲区", "南京园", "100000002");
    const Record in_gbk_folder = kindergarten("乙区", "乙园", "100000003");
    Rows expected = {imported_row(arrive("好.edb", {good}), good)};

    rename_to_bytes(arrive("暂名.edb", {gbk_file}), season_.path(), gbk_name + ".edb");
    expected.push_back(imported_row(arrived(gbk_shown + ".edb"), gbk_file));
    rename_to_bytes(QFileInfo(arrive("暂名/上报.edb", {in_gbk_folder})).absolutePath(),
                    season_.path(), gbk_name);
    expected.push_back(imported_row(arrived(gbk_shown + "/上报.edb"), in_gbk_folder));

    struct Refused {
        const char* name;
        std::function<void(const QString& path)> make;
        QString reason;
    };
    const std::vector<Refused> refused = {
        {"断.edb", [&](const QString& path) { make_link(arrived("没有这个.edb"), path); },
         "链接已断开：它指向的文件或文件夹不存在"},
        {"断的文件夹", [&](const QString& path) { make_link(arrived("没有这个"), path); },
         "链接已断开：它指向的文件或文件夹不存在"},
        {"环.edb", [&](const QString& path) { make_link(path, path); },
         "链接循环：链接一层层指下去又回到了自己，找不到文件"},
        {"回上层", [&](const QString& path) { make_link(season_.path(), path); },
         "链接循环：它指向包含它自己的文件夹，没有再进入"},
        {"无记录.edb",
         [&](const QString& path) { EXPECT_TRUE(make_record_file(path, program_.password(), {})); },
         "数据文件中没有记录。"},
        {"零字节.edb", [](const QString& path) { write_bytes(path, {}); },
         "文件是空的（0 字节），不是数据文件。"},
        {"改名的.edb",
         [](const QString& path) { write_bytes(path, "%PDF-1.4\n" + QByteArray(2048, 'p')); },
         "这是 PDF 文件，不是本系统的数据文件（可能被改了名）。"},
        {"压缩.edb",
         [](const QString& path) { write_bytes(path, "PK\x03\x04" + QByteArray(4092, 'z')); },
         "这是 ZIP 压缩文件（或新版 Word、Excel 文档），不是本系统的数据文件（可能被改了名）。"},
        {"未加密.edb", make_plain_database, "这是没有加密的 SQLite 数据库，不是本系统的数据文件。"},
        {"半截.edb", [](const QString& path) { write_bytes(path, QByteArray(1500, '\x5A')); },
         "不是本系统的数据文件：数据文件的大小总是 1024 字节的整数倍，这个文件不是（可能是改了名的"
         "其他文件，或没有拷贝完整）。"},
        {"别的密码.edb",
         [&](const QString& path) { EXPECT_TRUE(make_record_file(path, "另一个密码", {good})); },
         describe(OpenError::not_record_file)},
    };
    for (const Refused& file : refused) {
        file.make(arrived(file.name));
        expected.push_back(refused_row(arrived(file.name), file.reason));
    }
    // Neither a file of another name nor a hidden one is a submission.
    write_bytes(arrived("说明.txt"), "x");
    arrive(".隐藏.edb", {kindergarten("丙区", "隐园", "100000009")});

    const ToolRun run = test_support::run_tool(
        {"--dir", program_.path(), "intake", "--report", report(), season_.path()});

    EXPECT_EQ(run.exit_code, exit_refused) << run.err.toStdString();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(file_rows(), expected);
    EXPECT_EQ(summary_records(), Records({good, gbk_file, in_gbk_folder}));
    for (const Refused& file : refused) {
        EXPECT_TRUE(run.err.contains(arrived(file.name) + "：拒绝：" + file.reason))
            << run.err.toStdString();
    }
}

// A path given on the command line is the file system's bytes: a GBK name exists and is taken,
// a broken link is a refusal rather than a path that does not exist.
TEST_F(IntakePathsTest, APathGivenIsFoundByItsBytes) {
    const Record record = kindergarten("甲区", "南京园", "100000002");
    rename_to_bytes(arrive("暂名.edb", {record}), season_.path(), gbk_name + ".edb");
    const QString link = arrived("断.edb");
    make_link(arrived("没有这个.edb"), link);
    // The path as its bytes: a QString argument would reach the tool as UTF-8. The shell's
    // printf writes each byte from its octal escape.
    QByteArray escaped;
    for (const char byte : native(season_.path()) + '/' + gbk_name + ".edb") {
        escaped += '\\' + QByteArray::number(static_cast<unsigned char>(byte), 8);
    }
    QProcess process;
    process.setProgram("/bin/sh");
    process.setArguments({"-c",
                          "exec \"$BUREAUTOOL\" --dir \"$1\" intake --report \"$2\" "
                          "\"$(printf '" +
                              QString::fromLatin1(escaped) + "')\"",
                          "sh", program_.path(), report()});
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    const ToolRun run = finish(process);

    EXPECT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    EXPECT_EQ(summary_records(), Records({record}));
    EXPECT_EQ(file_rows(), Rows({imported_row(arrived(gbk_shown + ".edb"), record)}));

    const ToolRun broken =
        test_support::run_tool({"--dir", program_.path(), "intake", "--report", report(), link});
    EXPECT_EQ(broken.exit_code, exit_refused) << broken.err.toStdString();
    EXPECT_EQ(file_rows(), Rows({refused_row(link, "链接已断开：它指向的文件或文件夹不存在")}));
}

// A folder or a file that cannot be read is refused, walked into or given, and the rest is taken.
TEST_F(IntakePathsTest, WhatCannotBeReadIsRefusedAndNeverPassedOver) {
    const Record good = kindergarten("甲区", "好园", "100000001");
    const QString good_file = arrive("好.edb", {good});
    const QString locked_folder =
        QFileInfo(arrive("锁住/里面.edb", {kindergarten("乙区", "锁园", "100000002")}))
            .absolutePath();
    const QString locked_file = arrive("锁住的.edb", {kindergarten("乙区", "锁园二", "100000003")});
    const auto lock = [](const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(native(path).constData(), mode), 0);
    };
    lock(locked_folder, 0);
    lock(locked_file, 0);
    const QStringList folders = {program_.path(), season_.path(), out_.path()};

    const ToolRun walked = run_tool_unprivileged(
        {"--dir", program_.path(), "intake", "--report", report(), season_.path()}, folders);
    const Rows walked_rows = file_rows();
    const ToolRun given = run_tool_unprivileged(
        {"--dir", program_.path(), "intake", "--report", report(), locked_folder}, folders);
    const Rows given_rows = file_rows();
    lock(locked_folder, 0700);
    lock(locked_file, 0600);

    EXPECT_EQ(walked.exit_code, exit_refused) << walked.err.toStdString();
    EXPECT_EQ(walked_rows,
              Rows({imported_row(good_file, good), refused_row(locked_folder, permission_denied),
                    refused_row(locked_file, permission_denied)}));
    EXPECT_TRUE(walked.err.contains(locked_folder + "：拒绝：" + permission_denied))
        << walked.err.toStdString();
    EXPECT_EQ(given.exit_code, exit_refused) << given.err.toStdString();
    EXPECT_EQ(given_rows, Rows({refused_row(locked_folder, permission_denied)}));
    EXPECT_EQ(summary_records(), Records({good}));
}

#endif

// The program directory's summary, statistics, archives, backups and exports are never taken as
// submissions: not when the walk meets them, not when they are named.
TEST_F(IntakePathsTest, TheProgramDirectorysOwnFilesAreRefusedByName) {
    const Record last_year = kindergarten("甲区", "去年园", "100000001");
    const Record exported = kindergarten("乙区", "导出园", "100000002");
    const QString archive = program_.file("历年数据/2023年青岚市幼儿园汇总数据库.edb");
    ASSERT_TRUE(make_record_file(archive, program_.password(), {last_year}));
    ASSERT_TRUE(make_record_file(program_.file("数据/2024年乙区幼儿园汇总数据库.edb"),
                                 program_.password(), {exported}));
    ASSERT_TRUE(QDir().mkpath(program_.file("备份")));
    ASSERT_TRUE(
        make_record_file(program_.file("备份/基础库-1.edb"), program_.password(), {last_year}));
    ASSERT_TRUE(make_record_file(program_.file("统计库.edb"), program_.password(), {}));

    // As an officer types it in the program directory.
    QProcess process;
    process.setWorkingDirectory(program_.path());
    test_support::start_tool(process, {"intake", "--report", report(), "."});
    const ToolRun walked = finish(process);

    EXPECT_EQ(walked.exit_code, exit_refused) << walked.err.toStdString();
    EXPECT_EQ(file_rows(),
              Rows({refused_row("./历年数据",
                                "这是本程序目录的 历年数据 文件夹（历年的存档），"
                                "不是上报数据，其中的文件都没有读取。"),
                    refused_row("./基础库.edb",
                                "这是本程序目录自己的汇总数据文件 基础库.edb，不是上报数据。"),
                    refused_row("./备份",
                                "这是本程序目录的 备份 文件夹（汇总数据的备份），"
                                "不是上报数据，其中的文件都没有读取。"),
                    refused_row("./数据",
                                "这是本程序目录的 数据 文件夹（导出的数据和报表），"
                                "不是上报数据，其中的文件都没有读取。"),
                    refused_row("./统计库.edb",
                                "这是本程序目录自己的统计数据文件 统计库.edb，不是上报数据。")}));
    EXPECT_TRUE(summary_records().empty());

    const ToolRun named = test_support::run_tool({"--dir", program_.path(), "intake", "--report",
                                                  report(), program_.file("历年数据"), archive});
    EXPECT_EQ(named.exit_code, exit_refused) << named.err.toStdString();
    EXPECT_EQ(file_rows(),
              Rows({refused_row(program_.file("历年数据"),
                                "这是本程序目录的 历年数据 文件夹（历年的存档），不是上报数据，"
                                "其中的文件都没有读取。"),
                    refused_row(archive,
                                "这是本程序目录的 历年数据 文件夹（历年的存档）中的文件，"
                                "不是上报数据。")}));
    EXPECT_TRUE(summary_records().empty());
}

// The help says what intake takes and what it refuses instead of passing over.
TEST(IntakePathsHelp, SaysWhatIsTakenAndWhatIsRefused) {
    const ToolRun run = test_support::run_tool({"--help"});
    EXPECT_EQ(run.exit_code, exit_ok);
    for (const char* text :
         {"\\xHH", "无法读取的文件夹和文件", "断开或循环的链接", "没有记录的数据文件",
          "历年数据、备份、数据", "没有任何拒绝或年份不符"}) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
}  // namespace inspection
