// What the system refuses, on Linux and on Windows alike: damaged record files and wrong
// passwords, names Windows cannot hold, read-only folders, file names too long for any file
// system. Each refusal is told with the same Chinese message on both systems and leaves every
// file as it was; a path longer than Windows' old limit of 260 characters works on both.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_export.h"
#include "common/bureau/summary_workbook.h"
#include "common/files/program_dir.h"
#include "common/files/writable_folder.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/program_home.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"
#include "support/linux_tool.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::file_bytes;
using test_support::Record;

const QString not_record_file_text =
    QStringLiteral("数据文件无法打开：密码不对、不是本系统的数据文件或文件已损坏。");

// Every file below dir with its bytes, so that a change anywhere shows.
std::map<QString, QByteArray> tree(const QString& dir) {
    std::map<QString, QByteArray> files;
    QDirIterator entries(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        files[QDir(dir).relativeFilePath(path)] =
            entries.fileInfo().isDir() ? QByteArray("<folder>") : file_bytes(path);
    }
    return files;
}

// Makes a folder read-only for this process while it lives, as an access list or a read-only
// medium makes it on the users' machines: by its mode, or, for the superuser whom modes do not
// stop, by the file system's immutable flag. Under Wine the Windows build's folders are the
// machine's own, so the same Linux tools make them read-only for either build.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : folder_(std::move(folder)) {
        test_support::run_linux_tool(QStringLiteral("chmod"), {QStringLiteral("a-w"), folder_});
        if (is_writable_folder(folder_)) {
            test_support::run_linux_tool(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_});
        }
    }
    ~ReadOnlyFolder() {
        test_support::run_linux_tool(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        test_support::run_linux_tool(QStringLiteral("chmod"), {QStringLiteral("u+w"), folder_});
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Why the folder could not be made read-only here; nullptr when it is.
    const char* why_not() const {
        return is_writable_folder(folder_)
                   ? "neither the folder's mode nor the immutable flag (chattr +i, which needs "
                     "the superuser and a file system that keeps it) stops writes into it here"
                   : nullptr;
    }

private:
    QString folder_;
};

class BadInputTest : public ::testing::Test {
protected:
    BadInputTest() : layout_(dir_.path(), kindergarten_field_count) {}

    // A local record file holding one record, as kgfill keeps it.
    void store_one_record(const QString& name) {
        Record record =
            test_support::numbered_record(QStringLiteral("值"), kindergarten_field_count);
        test_support::field(record, kindergarten::name) = name;
        test_support::field(record, kindergarten::district) = name;
        ASSERT_TRUE(
            test_support::write_records(layout_.base_record_file(), dir_.password(), {record}));
    }

    test_support::TemporaryProgramDir dir_;
    ProgramLayout layout_;
    RecordEngine engine_;
};

// A wrong password, a damaged file and files that are no record file at all open as none: the
// message is the same for each, and the file is not touched, nor anything beside it.
TEST_F(BadInputTest, RecordFilesThatDoNotOpenAreToldAndLeftAsTheyWere) {
    store_one_record(QStringLiteral("青岚幼儿园"));
    const QByteArray sound = file_bytes(layout_.base_record_file());
    ASSERT_GE(sound.size(), 2048);
    QByteArray flipped = sound;
    for (int at = 16; at < 1024; ++at) flipped[at] = static_cast<char>(flipped[at] ^ 0x5a);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString password;
    };
    const Case cases[] = {
        {"wrong password", sound, QStringLiteral("别的口令")},
        {"first page damaged", flipped, dir_.password()},
        {"cut short", sound.left(sound.size() / 2 + 100), dir_.password()},
        {"text", QByteArray("姓名,地址\r\n青岚,东城区\r\n").repeated(200), dir_.password()},
        {"workbook bytes", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8).repeated(512),
         dir_.password()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_.file(QStringLiteral("数据/上报.edb"));
        test_support::write_bytes(path, c.bytes);
        const auto before = tree(dir_.path());
        for (const Trust trust : {Trust::own, Trust::untrusted}) {
            const OpenError error = engine_.open_record_file(path, QString(), c.password,
                                                             kindergarten_field_count, trust);
            EXPECT_EQ(error, OpenError::not_record_file);
            EXPECT_EQ(describe(error), not_record_file_text);
            EXPECT_FALSE(engine_.has_current_file());
        }
        engine_.drop_kept_connections();
        EXPECT_EQ(tree(dir_.path()), before);
        ASSERT_TRUE(QFile::remove(path));
    }
}

// Names that Windows cannot hold as files (devices with or without an extension, a trailing dot
// or blank that Windows drops, characters it refuses) are refused before anything is written,
// on Linux too, so that a name accepted on one system works on the other.
TEST_F(BadInputTest, NamesWindowsCannotHoldAreRefusedAndNothingIsWritten) {
    store_one_record(QStringLiteral("青岚幼儿园"));
    const auto before = tree(dir_.path());
    for (const char* name :
         {"con.edb",  "CON",       "aux.edb",   "Nul.txt",  "nul",       "prn.edb",   "com1.edb",
          "LPT9.txt", "上报.",     "上报.edb.", "上报 ",    "上报.edb ", "园<1.edb",  "园>1.edb",
          "园:1.edb", "园\"1.edb", "园|1.edb",  "园?1.edb", "园*1.edb",  "园\\1.edb", "园/1.edb"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(export_record_file(engine_, layout_, QString::fromUtf8(name)));
        engine_.close_all_record_files();
        EXPECT_EQ(tree(dir_.path()), before);
    }
    EXPECT_TRUE(export_record_file(engine_, layout_, QStringLiteral("con1.edb")))
        << "a name that only begins like a device's";
}

// The bureau's workbook is named after the district of its first record: a district that
// cannot be part of a file name is told so, and no workbook is written.
TEST_F(BadInputTest, AWorkbookNamedAfterADistrictWindowsCannotHoldIsNotWritten) {
    for (const char* district : {"甲<区", "甲>区", "甲:区", "甲\"区", "甲|区", "甲?区", "甲*区"}) {
        SCOPED_TRACE(district);
        store_one_record(QString::fromUtf8(district));
        const auto before = tree(dir_.path());
        const bureau::WorkbookOutcome outcome = bureau::export_summary_workbook(
            engine_, layout_, bureau::kindergarten_summary(), bureau::WorkbookSource::summary);
        EXPECT_EQ(outcome.result, bureau::WorkbookOutcome::Result::unsafe_name);
        EXPECT_EQ(bureau::workbook_failure_text(outcome),
                  QStringLiteral("Excel文件导出失败：县市区名称不能用作文件名！"));
        engine_.close_all_record_files();
        EXPECT_EQ(tree(dir_.path()), before);
    }
}

// A program directory that cannot be written is refused at start with its message; a record
// file in it can be read but not written, and a file meant for a read-only 数据 is not made:
// every file stays as it was, and no probe, journal or temporary file is left.
TEST_F(BadInputTest, AReadOnlyFolderIsToldAndNothingInItChanges) {
    store_one_record(QStringLiteral("青岚幼儿园"));
    const auto before = tree(dir_.path());
    {
        const ReadOnlyFolder read_only(dir_.path());
        if (const char* why = read_only.why_not()) GTEST_SKIP() << why;
        const ProgramHome home =
            choose_program_home({QStringLiteral("kgsummary"), QStringLiteral("--dir"), dir_.path()},
                                QStringLiteral("kgsummary"), QString(), QString());
        EXPECT_EQ(home.error, QStringLiteral("程序目录“%1”不能写入。请选择一个可以写入的文件夹，"
                                             "或请管理员给您写入它的权限。")
                                  .arg(QDir::toNativeSeparators(dir_.path())));
        EXPECT_EQ(home.dir, QString());

        ASSERT_EQ(layout_.open(engine_, layout_.base_record_file()), OpenError::none);
        EXPECT_EQ(engine_.read_field(kindergarten::name), QStringLiteral("青岚幼儿园"));
        EXPECT_FALSE(engine_.write_field(kindergarten::name, QStringLiteral("改名")));
        EXPECT_EQ(cannot_write_text(engine_.last_write_error()), QStringLiteral("无法写入"));
        engine_.close_all_record_files();
        engine_.drop_kept_connections();
        EXPECT_EQ(tree(dir_.path()), before);
    }
    {
        const ReadOnlyFolder read_only(layout_.data_dir());
        if (const char* why = read_only.why_not()) GTEST_SKIP() << why;
        EXPECT_FALSE(
            export_record_file(engine_, layout_, QStringLiteral("2024年青岚上报数据库.edb")));
        engine_.close_all_record_files();
        engine_.drop_kept_connections();
        EXPECT_EQ(tree(dir_.path()), before);
    }
}

// A program directory whose files lie more than 260 characters deep (Windows' old limit, which
// its file calls keep unless handed the long form of a path) works as any other: laid out,
// written and exported whole. A file name longer than any file system holds (255 characters)
// is refused with the export's message, and nothing is written.
TEST(LongPaths, WorkWholeAndAFileNameTooLongIsRefused) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QString dir = temp.path();
    while (dir.size() < 280) dir += QStringLiteral("/inspection-folder");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_GT(path_in(dir, QStringLiteral("数据/基础库.edb")).size(), 300);
    const ProgramHome home = choose_program_home(
        {QStringLiteral("kgsummary"), QStringLiteral("--dir"), dir + QStringLiteral("/.")},
        QStringLiteral("kgsummary"), QString(), QString());
    EXPECT_EQ(home.error, QString());
    ASSERT_EQ(
        lay_out_program_dir(dir, {QStringLiteral("kgsummary"),
                                  {{QStringLiteral("基础库.edb"), kindergarten_field_count}}}),
        QString());
    const ProgramLayout layout(dir, kindergarten_field_count);
    Record record = test_support::numbered_record(QStringLiteral("值"), kindergarten_field_count);
    test_support::field(record, kindergarten::district) = QStringLiteral("东城区");
    ASSERT_TRUE(
        test_support::write_records(layout.base_record_file(), layout.password(), {record}));

    RecordEngine engine;
    EXPECT_EQ(bureau::export_summary_file(engine, layout, bureau::kindergarten_summary(), 2024),
              bureau::ExportResult::exported);
    engine.close_all_record_files();
    engine.drop_kept_connections();
    const QString exported = layout.in_data_dir(QStringLiteral("2024年东城区幼儿园汇总数据库.edb"));
    EXPECT_EQ(test_support::read_records(exported, layout.password()),
              std::optional(std::vector<Record>{record}));
    ASSERT_TRUE(QFile::remove(exported));
    ASSERT_TRUE(
        QFile::remove(layout.in_archive_dir(QStringLiteral("2024年东城区幼儿园汇总数据库.edb"))));

    test_support::field(record, kindergarten::district) = QString(250, QLatin1Char('d'));
    ASSERT_TRUE(
        test_support::write_records(layout.base_record_file(), layout.password(), {record}));
    const auto before = tree(dir);
    const bureau::ExportResult result =
        bureau::export_summary_file(engine, layout, bureau::kindergarten_summary(), 2024);
    EXPECT_EQ(result, bureau::ExportResult::failed);
    EXPECT_EQ(bureau::export_result_text(result),
              QStringLiteral("上报数据报表导出失败，请重新填报！"));
    engine.close_all_record_files();
    engine.drop_kept_connections();
    EXPECT_EQ(tree(dir), before);
}

}  // namespace
}  // namespace inspection
