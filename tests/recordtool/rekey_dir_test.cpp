/*
 * Checks rekey-dir, which gives every record file of a program directory a new password and then
 * stores that password in 设置.ini, or else leaves the directory as it was. The tests lay out a
 * directory and take a snapshot of it with every_file. They then run the tool and compare a second
 * snapshot, setting aside the files that a successful change rewrites. Failures are brought about
 * by spoiling a file, by limiting the file size or, on Windows, by keeping a file open. The last
 * test compares the one command with a change made file by file, and has the programs' own code
 * open the files and add a verdict afterwards.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QSettings>

#include <functional>
#include <map>
#include <optional>

#include "common/bureau/verdict_history.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "common/record/value_lists.h"
#include "common/settings/record_password.h"
#include "recordtool/bureau_dir.h"
#include "recordtool/recordtool_run.h"
#include "support/full_disk.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::DirRecordFile;
using test_support::file_bytes;
using test_support::lay_out_bureau_dir;
using test_support::make_record_file;
using test_support::records_of;
using test_support::RecordToolRun;
using test_support::run_recordtool;
using test_support::TemporaryProgramDir;
using test_support::write_bytes;

// Every file below a directory, hidden ones included, by its path there, with a digest of its
// bytes: a file changed, left behind or gone shows, and a failure prints readably.
std::map<std::string, std::string> every_file(const QString& dir) {
    std::map<std::string, std::string> files;
    // QDirIterator passes over hidden and system files unless asked for them, and a hidden
    // temporary file left behind would then go unnoticed.
    QDirIterator found(dir, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        // The key is the path below dir, and the map sorts by it, so two snapshots compare equal
        // whatever order the iterator finds the files in.
        files[QDir(dir).relativeFilePath(path).toStdString()] =
            QCryptographicHash::hash(file_bytes(path), QCryptographicHash::Sha1)
                .toHex()
                .toStdString();
    }
    return files;
}

// Sets one key and leaves the other settings in the file as they are, which lets tests add a
// password and an unrelated setting one after the other. The sync comes before the status check so
// that a failed write is known by then.
void write_setting(const QString& dir, const QString& key, const QString& value) {
    QSettings settings(dir + QStringLiteral("/") + settings_file_name(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);
}

QString setting(const QString& dir, const QString& key) {
    const QSettings settings(dir + QStringLiteral("/") + settings_file_name(),
                             QSettings::IniFormat);
    return settings.value(key).toString();
}

// Whether an entry of every_file is one a password change rewrites: a record file or 设置.ini.
bool is_changed_by_rekey(const std::pair<const std::string, std::string>& file) {
    // Record files count at any depth, but 设置.ini only at the top, because the whole relative path
    // is compared. An .edb file that rekey-dir must leave alone matches too, so tests have to
    // check such a file separately.
    return file.first.ends_with(".edb") || file.first == settings_file_name().toStdString();
}

const RecordKind* const bureau_kinds[] = {&kindergarten_kind(), &preschool_kind()};

// How a password change begins: the directory's password so far, the new one as typed on
// standard input, and the password that input holds.
struct PasswordChange {
    const char* name;
    QString old_password;  // none when empty: the directory has no 设置.ini
    QByteArray input;
    QString password;
};

// Runs each change for both kinds of directory and checks it from several sides: the records are
// the same under the new password, no file opens under the old one, other settings survive, and
// nothing outside the layout is touched.
TEST(RekeyDirTest, ChangesEveryRecordFileOfTheDirectoryThenItsSetting) {
    // The second password holds characters that have a meaning in an ini file (comma, semicolon,
    // equals sign, quote, backslash) and must come back unchanged from 设置.ini; its second line of
    // input is ignored. In the third, the spaces at both ends belong to the password and must not
    // be trimmed.
    const std::vector<PasswordChange> changes = {
        {"from the default",
         {},
         QStringLiteral("新密码-2025\n").toUtf8(),
         QStringLiteral("新密码-2025")},
        {"from 设置.ini, to a text the ini format quotes", QStringLiteral("旧的密码"),
         "a, b; c = \"d\" \\e\r\nsecond line\n", QStringLiteral("a, b; c = \"d\" \\e")},
        {"to spaces around, without a line end", QStringLiteral("旧"),
         QStringLiteral(" 前后有空格 ").toUtf8(), QStringLiteral(" 前后有空格 ")},
    };
    for (const RecordKind* kind : bureau_kinds) {
        for (const PasswordChange& change : changes) {
            SCOPED_TRACE(std::to_string(kind->field_count) + ", " + change.name);
            const TemporaryProgramDir program(kind->field_count);
            if (!change.old_password.isEmpty()) {
                // Written before the files are laid out, so that program.password() already gives
                // the old password when they are made and when they are read for comparison.
                write_setting(program.path(), QStringLiteral("record_password"),
                              change.old_password);
                // A setting that has nothing to do with the password. It is read again after the
                // run, to show that the tool changes one key and does not write 设置.ini anew.
                write_setting(program.path(), QStringLiteral("界面/字号"), QStringLiteral("12"));
                // The summary is made anew, as a first start makes it, under the set password.
                ASSERT_TRUE(QFile::remove(program.local_record_file()));
                ASSERT_TRUE(create_record_file(program.local_record_file(), change.old_password,
                                               kind->field_count));
            }
            // Kept in a variable because program.password() gives the new password once the tool
            // has run, and the old one is still needed to show that it opens nothing.
            const QString old_password = program.password();
            ASSERT_EQ(old_password, change.old_password.isEmpty() ? default_record_password()
                                                                  : change.old_password);
            const std::vector<DirRecordFile> files = lay_out_bureau_dir(program, *kind);
            const auto before = records_of(program, files, old_password);
            // A folder of its own is no part of the programs' layout and keeps its password.
            ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("别处")));
            const QString elsewhere = program.file(QStringLiteral("别处/外来.edb"));
            ASSERT_TRUE(make_record_file(elsewhere, old_password, {}, kind->field_count));
            auto untouched = every_file(program.path());
            // Leaves the files that must come through byte for byte. 外来.edb drops out as well
            // because of its ending, which is why it is opened under the old password further
            // down.
            std::erase_if(untouched, is_changed_by_rekey);

            const RecordToolRun run = run_recordtool({"rekey-dir", program.path()}, change.input);

            ASSERT_EQ(run.exit_code, test_support::recordtool_ok) << run.err.toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            EXPECT_EQ(program.password(), change.password);
            EXPECT_EQ(records_of(program, files, change.password), before);
            // Each file has to refuse the old password. One that still opened would be a file that
            // the change had passed over.
            for (const auto& old_read : records_of(program, files, old_password)) {
                EXPECT_FALSE(old_read.has_value());
            }
            for (const DirRecordFile& file : files) {
                EXPECT_TRUE(
                    run.out.contains(program.file(file.relative).toUtf8() + ": re-encrypted"))
                    << file.relative.toStdString();
            }
            // The number is that of the laid-out files, so 外来.edb must not be counted in the
            // message either.
            EXPECT_TRUE(
                run.out.contains(QByteArray::number(files.size()) + " record files re-encrypted"))
                << run.out.toStdString();
            EXPECT_FALSE(run.out.contains(change.password.toUtf8()));
            EXPECT_FALSE(run.out.contains(old_password.toUtf8()));
            EXPECT_TRUE(
                test_support::read_records(elsewhere, old_password, kind->field_count).has_value());
            if (!change.old_password.isEmpty()) {
                EXPECT_EQ(setting(program.path(), QStringLiteral("界面/字号")),
                          QStringLiteral("12"));
            }
            // Nothing else changed, and nothing is left beside the files.
            auto after = every_file(program.path());
            // A leftover whose name does not end in .edb appears here as an extra entry. One that
            // does is filtered out here, and shows in the count of all files that follows.
            std::erase_if(after, is_changed_by_rekey);
            EXPECT_EQ(after, untouched);
            EXPECT_EQ(every_file(program.path()).size(),
                      untouched.size() + files.size() + 2);  // 外来.edb and 设置.ini
        }
    }
}

// A directory whose change must fail: how the test spoils it, the input, a file size limit
// (a full disk), what the tool must say, and a file another program keeps open meanwhile.
struct FailedChange {
    const char* name;
    // Runs after the directory is laid out and before the snapshot, so the spoilt state is the one
    // that the tool must leave behind.
    std::function<void(const TemporaryProgramDir&)> spoil;
    // Without a value the run has no size limit. A case that has one is left out on systems where
    // a full disk cannot be imitated.
    std::optional<qint64> file_size_limit;
    int exit_code;
    QString failed_file;  // the file the message names, below the directory
    const char* why;
    // Has to be the end of the message. It tells whether the failure came before any file was
    // replaced or whether replaced files had to be put back.
    const char* outcome;
    QString held_open = {};  // below the directory; none when empty
};

TEST(RekeyDirTest, AFileThatFailsChangesNothingAndIsNamed) {
    const QString archive = QStringLiteral("历年数据/2023年甲区汇总数据库.edb");
    const QString backup = QStringLiteral("备份/基础库-20240601-093000.edb");
    // The cases fail at two stages. A file that cannot be opened stops the change before anything
    // is replaced, with the code for a refusal. A file that cannot be written or replaced stops it
    // later, with the code for a failed write, and the record files already replaced must be put
    // back.
    const std::vector<FailedChange> cases = {
        {"a damaged archive amid the files",
         [&](const TemporaryProgramDir& program) {
             QByteArray bytes = file_bytes(program.file(archive));
             // Inverts the 16 bytes from 1124 to 1139, in the second 1024-byte block, and leaves
             // the first block alone. The tool has to call this damage and not a wrong password.
             for (qsizetype at = 1024 + 100; at < 1024 + 116; ++at) bytes[at] = ~bytes[at];
             write_bytes(program.file(archive), bytes);
         },
         std::nullopt, test_support::recordtool_refused, archive, "not a record file",
         "; no file changed"},
        {"a backup under another password",
         [&](const TemporaryProgramDir& program) {
             // Puts an empty record file of the same name in place of the backup. It is sound in
             // itself and differs from the others in its password, so only opening it with the
             // directory's password can show the trouble.
             QFile::remove(program.file(backup));
             ASSERT_TRUE(make_record_file(program.file(backup), QStringLiteral("别的密码"), {},
                                          kindergarten_field_count));
         },
         std::nullopt, test_support::recordtool_refused, backup, "wrong password",
         "; no file changed"},
        {"设置.ini cannot be written when every file is replaced",
         [](const TemporaryProgramDir& program) {
             // Larger than the disk leaves room for, while every record file fits.
             write_setting(program.path(), QStringLiteral("备注"), QString(48 * 1024, 'x'));
         },
         32 * 1024, test_support::recordtool_write_failed, settings_file_name(),
         "cannot be written", "; every record file put back, no file changed"},
#ifdef _WIN32
        // Windows replaces no file that another program has open (elsewhere the replacement
        // goes through, and the other program reads on in the old file).
        {"设置.ini open in another program when every file is replaced",
         [](const TemporaryProgramDir& program) {
             // The directory has no 设置.ini until something is set, and a file has to exist before
             // another program can hold it open.
             write_setting(program.path(), QStringLiteral("界面/字号"), QStringLiteral("12"));
         },
         std::nullopt, test_support::recordtool_write_failed, settings_file_name(),
         "cannot be written", "; every record file put back, no file changed",
         settings_file_name()},
        {"an archive open in another program", [](const TemporaryProgramDir&) {}, std::nullopt,
         test_support::recordtool_write_failed, archive, "cannot be replaced",
         "; every record file put back, no file changed", archive},
#endif
    };
    // Remembers the case that could not run. GTEST_SKIP leaves the test at once, so calling it
    // inside the loop would also drop the cases that follow.
    const char* left_out = nullptr;
    for (const FailedChange& failed : cases) {
        SCOPED_TRACE(failed.name);
        if (failed.file_size_limit && test_support::why_no_full_disk()) {
            left_out = failed.name;
            continue;
        }
        const TemporaryProgramDir program;
        const std::vector<DirRecordFile> files = lay_out_bureau_dir(program, kindergarten_kind());
        failed.spoil(program);
        const auto before = every_file(program.path());
        // The full disk leaves room for every record file and its copy.
        for (const DirRecordFile& file : files) {
            // The size limit must stop 设置.ini alone, whose added setting is 48 * 1024 characters
            // against a limit of 32 * 1024 bytes. If a record file grew past the limit, the run
            // would fail on that file first and the case would no longer reach the putting back.
            EXPECT_LT(QFileInfo(program.file(file.relative)).size(), 32 * 1024)
                << file.relative.toStdString();
        }

        QFile held(program.file(failed.held_open));
        // For cases that name no file the object is never opened. The hold lasts from here until
        // the run has ended, so it covers the moment when the files are replaced.
        if (!failed.held_open.isEmpty()) {
            ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        }
        const RecordToolRun run =
            run_recordtool({"rekey-dir", program.path()}, "新密码\n", failed.file_size_limit);
        held.close();

        EXPECT_EQ(run.exit_code, failed.exit_code) << run.err.toStdString();
        // Nothing may be reported as re-encrypted, not even files that were replaced for a while
        // and then put back.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(program.file(failed.failed_file).toUtf8() + ": "))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(failed.why)) << run.err.toStdString();
        // The semicolon at the start of the outcome matters. The message about files put back also
        // ends in "no file changed", but after a comma, so neither outcome can pass for the other.
        EXPECT_TRUE(run.err.endsWith(QByteArray(failed.outcome) + "\n")) << run.err.toStdString();
        EXPECT_EQ(every_file(program.path()), before);
        EXPECT_EQ(program.password(), default_record_password());
    }
    // The other cases have run; this one needs a full disk.
    if (left_out) GTEST_SKIP() << left_out << ": " << test_support::why_no_full_disk();
}

// Covers input without a usable password, paths that are no program directory, and arguments that
// do not fit. The empty first line and the tab are refused although other characters of a password
// are there. The last two cases fail on their arguments, although their input is good.
TEST(RekeyDirTest, RefusesWithoutANewPasswordOrAProgramDirectory) {
    const TemporaryProgramDir program;
    lay_out_bureau_dir(program, kindergarten_kind());
    const struct {
        QStringList arguments;
        QByteArray input;
        int exit_code;
        const char* message;
    } cases[] = {
        {{"rekey-dir", program.path()}, "", test_support::recordtool_bad_input, "no new password"},
        {{"rekey-dir", program.path()},
         "\n新密码\n",
         test_support::recordtool_bad_input,
         "no new password"},
        {{"rekey-dir", program.path()},
         "新\t密码\n",
         test_support::recordtool_bad_input,
         "no control characters"},
        {{"rekey-dir", program.file(QStringLiteral("数据"))},
         "新密码\n",
         test_support::recordtool_refused,
         "not a program directory"},
        {{"rekey-dir", program.file(QStringLiteral("没有"))},
         "新密码\n",
         test_support::recordtool_refused,
         "not a program directory"},
        {{"rekey-dir", program.local_record_file()},
         "新密码\n",
         test_support::recordtool_refused,
         "not a program directory"},
        {{"--settings", program.path(), "rekey-dir", program.path()},
         "新密码\n",
         test_support::recordtool_usage,
         "--settings does not belong"},
        {{"rekey-dir"}, "新密码\n", test_support::recordtool_usage, "one DIR is needed"},
    };
    // One snapshot serves all cases, since none of them may change anything. A case that did would
    // make the later ones fail too, so the first failure is the one to look at.
    const auto before = every_file(program.path());
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.arguments.join(' ').toStdString());
        const RecordToolRun run = run_recordtool(refused.arguments, refused.input);
        EXPECT_EQ(run.exit_code, refused.exit_code);
        EXPECT_TRUE(run.err.contains(refused.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(every_file(program.path()), before);
    }
}

// The two ways to change a directory's password: the one command, or each file by rekey and
// then the setting by hand.
enum class Change { whole_directory, file_by_file };

// Brings the directory to the new password by either way, so that the caller can run the same
// checks on both. A failed ASSERT ends only this function, which is why the caller checks
// program.password() before it goes on.
void change_password(const TemporaryProgramDir& program, const std::vector<DirRecordFile>& files,
                     Change how, const QString& password) {
    const QByteArray input = password.toUtf8() + "\n";
    if (how == Change::whole_directory) {
        const RecordToolRun run = run_recordtool({"rekey-dir", program.path()}, input);
        ASSERT_EQ(run.exit_code, test_support::recordtool_ok) << run.err.toStdString();
        return;
    }
    // rekey runs without --settings here and so opens each file with the default password. This
    // way therefore works only for a directory that is still under the default, as the caller's
    // is.
    for (const DirRecordFile& file : files) {
        const RecordToolRun run = run_recordtool({"rekey", program.file(file.relative)}, input);
        ASSERT_EQ(run.exit_code, test_support::recordtool_ok)
            << file.relative.toStdString() << ": " << run.err.toStdString();
    }
    write_setting(program.path(), QStringLiteral("record_password"), password);
}

TEST(RekeyDirTest, AfterThePasswordChangeTheProgramsOpenEveryFileAndGiveVerdicts) {
    const QString password = QStringLiteral("换过的密码");
    for (const RecordKind* kind : bureau_kinds) {
        for (const Change how : {Change::whole_directory, Change::file_by_file}) {
            SCOPED_TRACE(std::to_string(kind->field_count) +
                         (how == Change::whole_directory ? ", rekey-dir" : ", file by file"));
            const TemporaryProgramDir program(kind->field_count);
            const std::vector<DirRecordFile> files = lay_out_bureau_dir(program, *kind);
            change_password(program, files, how, password);
            ASSERT_EQ(program.password(), password);

            const ProgramLayout layout(program.path(), kind->field_count);
            for (const DirRecordFile& file : files) {
                // The layout is made for one number of fields, and the laid-out files may have
                // another, so those are passed over here. The verdict history is read through its
                // own function further down.
                if (file.field_count != kind->field_count) continue;
                RecordEngine engine;
                EXPECT_EQ(layout.open(engine, program.file(file.relative)), OpenError::none)
                    << file.relative.toStdString();
                RecordEngine outside;
                // The same file has to open by both of the layout's ways, each with an engine of
                // its own, so that the second cannot profit from what the first has open.
                EXPECT_EQ(layout.open_from_outside(outside, program.file(file.relative)),
                          OpenError::none)
                    << file.relative.toStdString();
            }
            // The verdict joins the history, which keeps the entry given before the change.
            ASSERT_TRUE(test_support::give_verdict(program.path(), *kind, 3, 2, QDate(2025, 6, 2)));
            const bureau::VerdictHistoryRead history = bureau::read_verdict_history(layout);
            ASSERT_EQ(history.error, OpenError::none);
            // One entry comes from laying out the directory, under the old password, and one from
            // the verdict just given. A history that had been started afresh after the change
            // would hold only one.
            ASSERT_EQ(history.entries.size(), 2u);
            // The newest entry comes first: index 0 is the verdict of 2 June 2025 with item 2, and
            // index 1 is the earlier one with item 0.
            EXPECT_EQ(history.entries[0].after, verdict_items()[2]);
            EXPECT_EQ(history.entries[0].date, QStringLiteral("2025年6月2日"));
            EXPECT_EQ(history.entries[1].after, verdict_items()[0]);
            const auto summary =
                test_support::read_records(layout.base_record_file(), password, kind->field_count);
            ASSERT_TRUE(summary.has_value());
            // give_verdict counts records from 1 and the vector from 0, so record 3 is at(2). Item
            // 2 shows in the summary as a 1 in the last of the verdict fields.
            EXPECT_EQ(test_support::field(summary->at(2), kind->verdicts.last),
                      QStringLiteral("1"));
            // Ties the history entry to its record: the key stored with the entry must be the text
            // in that record's duplicate_key field.
            EXPECT_EQ(history.entries[0].key,
                      test_support::field(summary->at(2), kind->duplicate_key));
        }
    }
}

}  // namespace
}  // namespace inspection
