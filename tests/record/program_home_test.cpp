/*
 * Checks how a program's data directory is chosen, filled and found again, on real folders inside
 * a temporary one. choose_program_home turns the command line into a directory or an error message
 * and says whether that directory is to be laid out. lay_out_program_dir then makes the folders
 * and record files in it, so the directory has to exist by that time, and it returns an empty
 * string on success. find_per_user_folders goes the other way and searches a home folder for
 * directories that already hold a summary. The tests share no state, as each gets a scratch folder
 * of its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "common/record/kindergarten_fields.h"
#include "common/record/per_user_folders.h"
#include "common/record/preschool_fields.h"
#include "common/record/program_home.h"
#include "common/record/program_layout.h"
#include "common/settings/record_password.h"
#include "support/record_files.h"

namespace inspection {
namespace {

// A path as the messages show it: in the system's own form (backslashes on Windows).
QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

using test_support::make_record_file;
using test_support::numbered_record;
using test_support::read_records;

// The layout the tests of lay_out_program_dir pass in: file names with the number of fields in a
// record. It holds no password, because that comes from the directory being laid out.
const ProgramFiles bureau_files{QStringLiteral("pssummary"),
                                {{QStringLiteral("基础库.edb"), preschool_field_count},
                                 {QStringLiteral("统计库.edb"), preschool_field_count}}};

// GoogleTest builds a new fixture for each test, so a folder made by one test is never seen by
// another.
class ProgramHomeTest : public ::testing::Test {
protected:
    // Builds a path and nothing more; whether anything exists there is up to SetUp and the test.
    QString at(const QString& relative) const { return scratch_.filePath(relative); }
    // The program's name is put in front of the options because a real argument list starts with
    // it.
    ProgramHome choose(const QStringList& options) const {
        return choose_program_home(QStringList{QStringLiteral("kgfill")} + options,
                                   QStringLiteral("kgfill"), at(QStringLiteral("bin")),
                                   at(QStringLiteral("home")));
    }
    // Makes the home folder, a shared folder with a Chinese name and a plain file to stand where a
    // folder is expected. The folder bin is left out on purpose: the first test checks that
    // choosing it does not create it. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(QDir(scratch_.path()).mkpath(QStringLiteral("home")));
        ASSERT_TRUE(QDir(scratch_.path()).mkpath(QStringLiteral("shared/年检")));
        QFile file(at(QStringLiteral("a-file")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir scratch_;
};

TEST_F(ProgramHomeTest, TheCommandLineChoosesTheDirectoryAndWhetherItIsLaidOut) {
    struct Case {
        QStringList options;
        QString dir;  // relative to the scratch folder
        bool lay_out;
    };
    const QString shared = QStringLiteral("shared/年检");
    const QString per_user = QStringLiteral("home/青岚年检/kgfill");
    // Without a known option the program's own folder is used as it is, not laid out, and an
    // unknown option is passed over without an error. When both options are given, --dir wins in
    // either order.
    const std::vector<Case> cases = {
        {{}, QStringLiteral("bin"), false},
        {{QStringLiteral("--unknown")}, QStringLiteral("bin"), false},
        {{QStringLiteral("--per-user")}, per_user, true},
        {{QStringLiteral("--dir"), at(shared)}, shared, true},
        {{QStringLiteral("--dir=") + at(shared)}, shared, true},
        {{QStringLiteral("--per-user"), QStringLiteral("--dir"), at(shared)}, shared, true},
        {{QStringLiteral("--dir"), at(shared), QStringLiteral("--per-user")}, shared, true},
    };
    for (const Case& c : cases) {
        const ProgramHome home = choose(c.options);
        EXPECT_EQ(home.error, QString()) << c.options.join(u' ').toStdString();
        EXPECT_EQ(home.dir, at(c.dir)) << c.options.join(u' ').toStdString();
        EXPECT_EQ(home.lay_out, c.lay_out) << c.options.join(u' ').toStdString();
    }
    // For --per-user the choice itself makes the folder, so that the layout step finds it.
    EXPECT_TRUE(QFileInfo(at(per_user)).isDir());
    // The program's own folder was returned in two of the cases although it does not exist: it is
    // neither checked nor made.
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("bin"))));
}

TEST_F(ProgramHomeTest, AFolderThatCannotBeUsedIsRefusedWithAMessageNamingIt) {
    struct Case {
        QStringList options;
        QString expected_message;
    };
    // Several levels are missing, so making the path would leave a trace that the last check of
    // this test finds.
    const QString missing = at(QStringLiteral("no/such/folder"));
    const QString file = at(QStringLiteral("a-file"));
    // A bare --dir at the end and --dir= with nothing behind it count as the same mistake and get
    // the same message.
    std::vector<Case> cases = {
        {{QStringLiteral("--dir"), missing},
         QStringLiteral(
             "程序目录“%1”不存在。请先建立这个文件夹，或在 --dir 后面给出一个已有的文件夹。")
             .arg(shown(missing))},
        {{QStringLiteral("--dir"), file},
         QStringLiteral("“%1”不是文件夹，不能用作程序目录。").arg(shown(file))},
        {{QStringLiteral("--dir")}, QStringLiteral("--dir 后面需要给出程序目录（一个文件夹）。")},
        {{QStringLiteral("--dir=")}, QStringLiteral("--dir 后面需要给出程序目录（一个文件夹）。")},
    };
    // Permissions do not stop the superuser, so the unwritable folder is a case only for others.
    // On Windows a folder's read-only attribute does not stop writes into it (access lists do,
    // which a test cannot take from its own user): the case is made where modes bind.
#ifndef _WIN32
    if (::geteuid() != 0) {
        const QString locked = at(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkdir(locked));
        // Without the write bit nothing can be made in the folder, while read and execute still
        // let it be listed and entered. Removing it at the end needs write access to its parent,
        // so the clean-up still works.
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        cases.push_back({{QStringLiteral("--dir"), locked},
                         QStringLiteral("程序目录“%1”不能写入。请选择一个可以写入的文件夹，"
                                        "或请管理员给您写入它的权限。")
                             .arg(shown(locked))});
    }
#endif
    for (const Case& c : cases) {
        const ProgramHome home = choose(c.options);
        EXPECT_EQ(home.error, c.expected_message) << c.options.join(u' ').toStdString();
        // An error always comes with an empty directory here, so a caller that overlooks the
        // message has no path to go on with.
        EXPECT_EQ(home.dir, QString()) << c.options.join(u' ').toStdString();
    }
    // A mistyped path must not turn into a new, empty program directory.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ProgramHomeTest, AHomeFolderWhereNothingCanBeMadeIsRefused) {
    // A file in place of the home folder makes the failure certain: no folder can be created below
    // a file, not even by the superuser.
    const QString home = at(QStringLiteral("a-file"));
    // Called directly because choose() always passes the good home folder.
    const ProgramHome chosen =
        choose_program_home({QStringLiteral("kgfill"), QStringLiteral("--per-user")},
                            QStringLiteral("kgfill"), at(QStringLiteral("bin")), home);
    // Both paths go into one arg() call, which fills the two places at once, so a percent sign in
    // the first path cannot be taken for a place to fill.
    EXPECT_EQ(chosen.error,
              QStringLiteral("不能在主文件夹“%1”中建立程序目录“%2”。请检查主文件夹是否存在、"
                             "是否可以写入、磁盘是否已满。")
                  .arg(shown(home), shown(home + QStringLiteral("/青岚年检/kgfill"))));
    EXPECT_EQ(chosen.dir, QString());
}

TEST_F(ProgramHomeTest, AnEmptyFolderIsLaidOutWithTheRecordFilesOfTheLayout) {
    const QString dir = at(QStringLiteral("shared/年检"));
    // The files are made with the directory's own password, as the program opens them.
    QFile settings(dir + QLatin1Char('/') + settings_file_name());
    // The settings have to be there before the layout runs, since that is when the password for
    // the new files is needed.
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nrecord_password=own-key\n");
    // Closing writes the buffered text to disk; otherwise the layout could read an empty settings
    // file.
    settings.close();

    EXPECT_EQ(lay_out_program_dir(dir, bureau_files), QString());

    for (const char* folder : {"数据", "历年数据"}) {
        EXPECT_TRUE(QFileInfo(dir + QLatin1Char('/') + QString::fromUtf8(folder)).isDir())
            << folder;
    }
    // Opening the files with own-key shows which password they were made with, and the empty list
    // that they are usable files holding no record yet.
    for (const char* name : {"基础库.edb", "统计库.edb"}) {
        const auto records = read_records(dir + QLatin1Char('/') + QString::fromUtf8(name),
                                          QStringLiteral("own-key"), preschool_field_count);
        ASSERT_TRUE(records.has_value()) << name;
        EXPECT_TRUE(records->empty()) << name;
    }
}

TEST_F(ProgramHomeTest, AHalfLaidOutFolderIsCompletedAndWhatItHoldsIsKept) {
    const QString dir = at(QStringLiteral("shared/年检"));
    const QString base = dir + QStringLiteral("/基础库.edb");
    const auto record = numbered_record(QStringLiteral("园"), preschool_field_count);
    // This directory has no settings file, so the default password applies here and in the reads
    // below.
    ASSERT_TRUE(make_record_file(base, default_record_password(), {record}, preschool_field_count));
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("历年数据")));
    // Plain bytes and not a record file: the layout has to leave what is in the folder alone,
    // whether or not it could be opened.
    QFile kept(dir + QStringLiteral("/历年数据/2016年.edb"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();

    EXPECT_EQ(lay_out_program_dir(dir, bureau_files), QString());

    const auto records = read_records(base, default_record_password(), preschool_field_count);
    ASSERT_TRUE(records.has_value());
    // The record has to survive, so a file that is already there is not made anew.
    EXPECT_EQ(*records, std::vector{record});
    EXPECT_EQ(test_support::file_bytes(kept.fileName()), QByteArray("kept"));
    // The two parts that were missing, this folder and 统计库.edb, have been added beside the old
    // ones.
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/数据")).isDir());
    EXPECT_TRUE(read_records(dir + QStringLiteral("/统计库.edb"), default_record_password(),
                             preschool_field_count)
                    .has_value());
}

TEST_F(ProgramHomeTest, APartThatCannotBeMadeIsNamedInTheMessage) {
    const QString dir = at(QStringLiteral("shared/年检"));
    // A file named like the folder blocks it, which fails for any user and on any system, unlike a
    // lack of permission.
    QFile in_the_way(dir + QStringLiteral("/数据"));
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();

    EXPECT_EQ(
        lay_out_program_dir(dir, bureau_files),
        QStringLiteral("不能在程序目录“%1”中建立“数据”。请检查文件夹是否可以写入、磁盘是否已满。")
            .arg(shown(dir)));
    // The layout stops at the part it cannot make, before any record file is written.
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/基础库.edb")));
}

// The tools look for the folders --per-user lays out, in the home they are given: a folder counts
// once it holds a summary (基础库.edb), whatever else it holds or lacks.
TEST_F(ProgramHomeTest, TheToolsFindThePerUserFoldersThatHoldASummary) {
    const QStringList bureau = {QStringLiteral("kgsummary"), QStringLiteral("pssummary")};
    const QString home = at(QStringLiteral("home"));
    const QString kgsummary = home + QStringLiteral("/青岚年检/kgsummary");
    const QString pssummary = home + QStringLiteral("/青岚年检/pssummary");
    // Does what a start with --per-user does: the choice makes the folder, the layout fills it. An
    // ASSERT in a lambda leaves just the lambda, so a failure is reported but the loop below goes
    // on.
    const auto lay_out = [&](const QString& program) {
        const ProgramHome chosen = choose_program_home({program, QStringLiteral("--per-user")},
                                                       program, at(QStringLiteral("bin")), home);
        ASSERT_EQ(chosen.error, QString());
        ASSERT_EQ(
            lay_out_program_dir(
                chosen.dir, {program, {{QStringLiteral("基础库.edb"), kindergarten_field_count}}}),
            QString());
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QStringList in_use;
    };
    // The cases build on one another in the same home folder and must keep their order: the last
    // expects kgsummary from the case before it.
    const std::vector<Case> cases = {
        {"no folder", [] {}, {}},
        {"a folder without a summary, and kgfill's",
         [&] {
             // Neither folder made here counts: that of pssummary has no 基础库.edb, and that of
             // kgfill has one but is not among the programs asked for.
             ASSERT_TRUE(QDir().mkpath(pssummary + QStringLiteral("/数据")));
             lay_out(QStringLiteral("kgfill"));
         },
         {}},
        {"one laid out by --per-user", [&] { lay_out(QStringLiteral("kgsummary")); }, {kgsummary}},
        {"both, in the order asked",
         [&] {
             // The folder for this file exists since the second case; the file alone now makes it
             // count.
             ASSERT_TRUE(make_record_file(pssummary + QStringLiteral("/基础库.edb"),
                                          default_record_password(), {}, preschool_field_count));
         },
         {kgsummary, pssummary}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const PerUserFolders folders = find_per_user_folders(bureau, home);
        // The searched paths are the same in each case, found or not, so a tool can tell the user
        // where it looked.
        EXPECT_EQ(folders.searched, QStringList({kgsummary, pssummary}));
        EXPECT_EQ(folders.in_use, c.in_use);
    }
    // The folder left by the second case is found as soon as its program is asked for, so it was
    // the list of names that kept it out before.
    EXPECT_EQ(find_per_user_folders({QStringLiteral("kgfill")}, home).in_use,
              QStringList({home + QStringLiteral("/青岚年检/kgfill")}));
}

}  // namespace
}  // namespace inspection
