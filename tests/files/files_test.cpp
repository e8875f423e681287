/*
 * Exercises the file helpers and the stored record password on real files in temporary folders
 * that go away with each test. The tests seed files with write, call the helper under check, then
 * read the bytes back with read. Several also list the folder afterwards, so that a temporary file
 * left behind fails the test even when the content is right. Name checking and path joining are
 * tested on text alone and need no folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <ios>
#include <optional>
#include <vector>

#include "common/files/atomic_copy.h"
#include "common/files/build_tree.h"
#include "common/files/first_match.h"
#include "common/files/program_dir.h"
#include "common/files/safe_file_name.h"
#include "common/settings/record_password.h"
#include "support/file_protection.h"

namespace inspection {
namespace {

// WriteOnly truncates, so an existing file loses its old content. A failed assertion returns from
// this helper alone: the calling test is marked failed but runs on. The bytes reach the file at
// the latest when it closes on return, so a caller may use the path at once.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives a marker text, not empty bytes, so that an absent file cannot
// pass for an empty one in a comparison.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(SafeFileName, AcceptsNamesAndRefusesWhatCouldLeaveTheDirectory) {
    // CONSOLE only begins like the device name CON, so a check that compared prefixes would
    // wrongly refuse it.
    for (const char* name : {"2016年阳光幼儿园上报数据库.edb", "a.b", "市直", "CONSOLE"}) {
        EXPECT_TRUE(is_safe_file_name(QString::fromUtf8(name))) << name;
    }
    // The refusals hold on every platform, although the device names, the trailing dot or space
    // and most of these characters matter to Windows alone. nul.edb and com1 show that neither an
    // extension nor lower case hides a device name.
    for (const char* name :
         {"",    ".",   "..",  "a/b",  "a\\b", "../x", "a:b", "a*b",     "a?b",  "a\"b",
          "a<b", "a>b", "a|b", "a\tb", "x.",   "x ",   "CON", "nul.edb", "com1", "LPT9.txt"}) {
        EXPECT_FALSE(is_safe_file_name(QString::fromUtf8(name))) << name;
    }
}

TEST(AtomicCopy, CopiesReplacesAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString source = dir.filePath("a.edb");
    const QString target = dir.filePath("b.edb");
    write(source, "new content");
    write(target, "old");
    ASSERT_TRUE(atomic_copy(source, target));
    EXPECT_EQ(read(target), "new content");
    // The two are the source and the target. Hidden files are listed too, because a temporary file
    // whose name begins with a dot would otherwise escape the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(AtomicCopy, MadeFilesGetTheUsualModeNotAPrivateOne) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no mode bits and no umask: access lists inherited from "
                    "the folder decide who reads them";
#else
    QTemporaryDir dir;
    const QString target = dir.filePath("report.xls");
    // Mask 022 gives 0666 & ~022 = 0644, which a private 0600 would fail. Mask 077 gives 0600, and
    // since that round replaces the 0644 file of the first, it also shows that the mode comes from
    // the umask and not from the old target.
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        const mode_t old_mask = ::umask(mask);
        const bool written = write_file_atomically(target, "content");
        ::umask(old_mask);
        // Checked only after the old mask is back: the umask belongs to the whole process, and a
        // fatal assertion before that would leave it changed for the tests that follow.
        ASSERT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "umask " << std::oct << mask;
    }
#endif
}

TEST(AtomicCopy, OntoItselfSucceedsAndChangesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.edb");
    write(path, "content");
    EXPECT_TRUE(atomic_copy(path, path));
    // The same file under another spelling, so comparing the two path texts would not be enough to
    // notice it.
    EXPECT_TRUE(atomic_copy(path, dir.path() + "/./a.edb"));
    EXPECT_EQ(read(path), "content");
}

TEST(AtomicCopy, FailureLeavesTargetAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath("b.edb");
    write(target, "old");
    EXPECT_FALSE(atomic_copy(dir.filePath("missing.edb"), target));
    EXPECT_EQ(read(target), "old");
    write(dir.filePath("a.edb"), "x");
    EXPECT_FALSE(atomic_copy(dir.filePath("a.edb"), dir.filePath("no-such-dir/b.edb")));
    // b.edb and the a.edb written above; the copy into the missing folder must not leave a third
    // file here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A content written piece by piece replaces the target only when every piece went in: one that
// fails after some pieces leaves the old target and no temporary file behind.
TEST(AtomicCopy, ContentInPiecesReplacesTheTargetWholeOrNotAtAll) {
    struct Case {
        const char* name;
        bool fails_after_pieces;
        QByteArray expected;
    };
    const Case cases[] = {
        {"every piece written", false, QByteArray("第一段|second|") + QByteArray(3 << 20, 'x')},
        {"a failure after two pieces", true, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath("report.csv");
        write(target, "old");
        const bool written =
            write_file_atomically(target, [&c](const std::function<bool(QByteArrayView)>& append) {
                // A piece that cannot be appended ends the content at once, and the false returned
                // here is what tells the writer to give up the replacement.
                if (!append("第一段|") || !append("second|")) return false;
                // In the failing case && stops before the last piece, so two pieces have already
                // been accepted when false is returned. Otherwise the third adds 3 << 20 = 3145728
                // bytes, far more than the short ones.
                return !c.fails_after_pieces && append(QByteArray(3 << 20, 'x'));
            });
        EXPECT_EQ(written, !c.fails_after_pieces);
        EXPECT_EQ(read(target), c.expected);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(FirstMatch, TakesTheFirstNameInOrderAndIgnoresOthers) {
    QTemporaryDir dir;
    for (const char* name : {"2016年乙园上报数据库.edb", "2016年甲园上报数据库.edb",
                             "2016年甲园.edb.bak", "2015年丙园.edb", "x2016年.edb"}) {
        // Only the first two should match as files: the .bak name does not end in .edb, the next
        // has another year, and the last has a letter before the year.
        write(dir.filePath(QString::fromUtf8(name)), "x");
    }
    QDir(dir.path()).mkdir(QString::fromUtf8("2016年目录.edb"));
    const auto found = first_match(dir.path(), QString::fromUtf8("2016年*.edb"));
    ASSERT_TRUE(found.has_value());
    // Name order compares the texts, whatever the locale's collation.
    const QString a = QString::fromUtf8("2016年乙园上报数据库.edb");
    const QString b = QString::fromUtf8("2016年甲园上报数据库.edb");
    // QString compares code units: 乙 is U+4E59 and 甲 is U+7532, so the 乙 name is expected, while
    // an order by pronunciation would put 甲 first.
    EXPECT_EQ(*found, a < b ? a : b);
    EXPECT_FALSE(first_match(dir.path(), QString::fromUtf8("2017年*.edb")).has_value());
    EXPECT_FALSE(first_match(dir.filePath("missing"), QString::fromUtf8("*.edb")).has_value());
}

TEST(RecordPassword, DefaultsAndReadsTheSettingsFile) {
    QTemporaryDir dir;
    // The default must come back both without a settings file and, below, with one that lacks the
    // key.
    EXPECT_EQ(record_password(dir.path()), QStringLiteral("907513"));
    write(path_in(dir.path(), settings_file_name()), "[General]\nother=1\n");
    EXPECT_EQ(record_password(dir.path()), QStringLiteral("907513"));
    write(path_in(dir.path(), settings_file_name()),
          QString::fromUtf8("[General]\nrecord_password=密码 123\n").toUtf8());
    EXPECT_EQ(record_password(dir.path()), QString::fromUtf8("密码 123"));
}

// A 设置.ini before the password is set, and a line of it that must stay.
struct SettingsText {
    const char* name;
    std::optional<QByteArray> text;  // none: the directory has no 设置.ini
    // Looked for among the lines split at LF alone, so the CRLF case has to carry its own trailing
    // \r.
    QByteArray kept_line;
};

// Each of the six files meets each of the five passwords, thirty runs in folders of their own.
// Every run checks the password, the other keys, the raw text, the protection and the folder's
// entries.
TEST(RecordPassword, SetChangesThePasswordLineAloneAndReadsBackExactly) {
    const std::vector<SettingsText> files = {
        {"no file", std::nullopt, "[General]"},
        {"a password and another section",
         QString::fromUtf8("[General]\nrecord_password=旧\n; 注释\n[界面]\n字号=12\n").toUtf8(),
         QString::fromUtf8("; 注释").toUtf8()},
        {"no [General]", QString::fromUtf8("[界面]\n字号=12\n").toUtf8(), "[界面]"},
        {"a byte-order mark before [General]",
         "\xEF\xBB\xBF[General]\nrecord_password=old\nother=1\n", "other=1"},
        {"CRLF line ends", "[General]\r\nrecord_password=old\r\nother=1\r\n", "other=1\r"},
        {"the key in another section only",
         QString::fromUtf8("[界面]\nrecord_password=不是这个\n[General]\nx=1\n").toUtf8(),
         QString::fromUtf8("record_password=不是这个").toUtf8()},
    };
    // Texts that an INI file would alter if written bare: outer spaces, a comma that makes a list,
    // a semicolon that begins a comment, quotes, a backslash, and the leading @ that QSettings
    // reads as a typed value or an escape.
    const QStringList passwords = {
        QString::fromUtf8("密码 123"), QString::fromUtf8(" a, b; c=\"d\" \\e "),
        QStringLiteral("@Variant(0)"), QStringLiteral("@@x"),
        QStringLiteral("#hash="),
    };
    for (const SettingsText& file : files) {
        for (const QString& password : passwords) {
            SCOPED_TRACE(std::string(file.name) + ", " + password.toStdString());
            QTemporaryDir dir;
            const QString path = path_in(dir.path(), settings_file_name());
            QMap<QString, QVariant> others;
            std::string private_protection;
            if (file.text) {
                write(path, *file.text);
                const std::string usual = test_support::protection_of(path);
                ASSERT_TRUE(test_support::make_private(path));
                private_protection = test_support::protection_of(path);
                // Without a difference between the two, the later comparison could not tell a kept
                // protection from the one a new file gets.
                ASSERT_NE(private_protection, usual);
                const QSettings before(path, QSettings::IniFormat);
                for (const QString& key : before.allKeys()) others[key] = before.value(key);
                // QSettings names keys of [General] without a section, so this drops only the
                // password being set. The one under 界面 stays in the map as 界面/record_password and
                // must survive.
                others.remove(QStringLiteral("record_password"));
            }

            ASSERT_TRUE(set_record_password(dir.path(), password));

            EXPECT_EQ(record_password(dir.path()), password);
            const QSettings after(path, QSettings::IniFormat);
            for (const auto& [key, value] : others.asKeyValueRange()) {
                EXPECT_EQ(after.value(key), value) << key.toStdString();
            }
            const QByteArray text = read(path);
            EXPECT_TRUE(text.split('\n').contains(file.kept_line)) << text.data();
            // One header in every case: added where there was none, and not added again where a
            // byte-order mark stands before it.
            EXPECT_EQ(text.count("[General]"), 1) << text.data();
            // The mark is kept where the file had one and not introduced where it had none,
            // including when there was no file.
            EXPECT_EQ(text.startsWith("\xEF\xBB\xBF"),
                      file.text && file.text->startsWith("\xEF\xBB\xBF"));
            if (file.text) {
                EXPECT_EQ(test_support::protection_of(path), private_protection);
            }
            EXPECT_EQ(
                QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{settings_file_name()});
        }
    }
}

TEST(PathIn, JoinsBelowTheDirectory) {
    EXPECT_EQ(path_in("/opt/kgfill", QString::fromUtf8("数据/甲.xls")),
              QString::fromUtf8("/opt/kgfill/数据/甲.xls"));
    // A directory given with a trailing slash must not produce a double one.
    EXPECT_EQ(path_in("/opt/kgfill/", QString::fromUtf8("基础库.edb")),
              QString::fromUtf8("/opt/kgfill/基础库.edb"));
}

// A tool knows it runs where it was built by the build's cache in its folder or one above; a
// folder named alike, or the cache in a folder beside it, does not count.
TEST(BuildTree, IsFoundByTheCacheInTheFolderOrAboveIt) {
    QTemporaryDir scratch;
    const QString built = scratch.filePath("build/tools/bureautool");
    const QString installed = scratch.filePath("usr/bin");
    ASSERT_TRUE(QDir().mkpath(built));
    ASSERT_TRUE(QDir().mkpath(installed));
    // A folder with the cache's name, made on purpose: only a file counts, so usr and usr/bin must
    // not pass because of it.
    ASSERT_TRUE(QDir().mkpath(scratch.filePath("usr/CMakeCache.txt")));
    ASSERT_TRUE(QDir().mkpath(scratch.filePath("usr/lib")));
    write(scratch.filePath("usr/lib/CMakeCache.txt"), "CMAKE_BUILD_TYPE:STRING=Release\n");
    write(scratch.filePath("build/CMakeCache.txt"), "CMAKE_BUILD_TYPE:STRING=Release\n");

    // The cache lies two levels up, in build.
    EXPECT_TRUE(in_build_tree(built));
    EXPECT_TRUE(in_build_tree(scratch.filePath("build")));
    EXPECT_TRUE(in_build_tree(scratch.filePath("usr/lib")));
    // The real cache in usr/lib is beside this folder, not above it.
    EXPECT_FALSE(in_build_tree(installed));
    EXPECT_FALSE(in_build_tree(scratch.filePath("usr")));
}

}  // namespace
}  // namespace inspection
