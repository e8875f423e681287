#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

#include <functional>
#include <map>
#include <vector>

#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/settings/record_password.h"
#include "recordtool/recordtool_run.h"
#include "support/child_process.h"
#include "support/installed_tool.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::file_bytes;
using test_support::InstalledTool;
using test_support::ProcessRun;
using test_support::TemporaryProgramDir;

const QByteArray new_password = "新的密码\n";

// Every file below a folder, by its path there, byte for byte.
std::map<QString, QByteArray> every_file(const QString& dir) {
    std::map<QString, QByteArray> files;
    QDirIterator found(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        files[QDir(dir).relativeFilePath(path)] = file_bytes(path);
    }
    return files;
}

// The programs' folders in a home of the test's own, and recordtool as installed (and as built)
// run there.
class InstalledRecordToolTest : public ::testing::Test {
protected:
    // Whether the folder's files were re-encrypted: its 设置.ini holds the new password and its
    // summary opens with it.
    bool rekeyed(const QString& dir, int field_count) const {
        return record_password(dir) == QStringLiteral("新的密码") &&
               test_support::read_records(dir + QStringLiteral("/基础库.edb"),
                                          QStringLiteral("新的密码"), field_count)
                   .has_value();
    }

    InstalledTool tool_{qEnvironmentVariable("RECORDTOOL")};
    const QString kgfill_ = tool_.per_user(QStringLiteral("kgfill"));
    const QString kgsummary_ = tool_.per_user(QStringLiteral("kgsummary"));
    const QString pssummary_ = tool_.per_user(QStringLiteral("pssummary"));
};

TEST_F(InstalledRecordToolTest, RekeyDirTakesTheOneProgramFolderOfTheHomeAndSaysSo) {
    if (const char* why = test_support::why_no_home_of_its_own()) GTEST_SKIP() << why;
    tool_.lay_out(QStringLiteral("pssummary"), preschool_field_count);
    ASSERT_TRUE(QDir().mkpath(kgfill_ + QStringLiteral("/数据")));

    const ProcessRun run = tool_.run({"rekey-dir"}, new_password);

    EXPECT_EQ(run.exit_code, test_support::recordtool_ok) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(
        "recordtool: " + QDir::toNativeSeparators(pssummary_).toUtf8() +
        ": no DIR given: the only program folder of yours that holds 基础库.edb"))
        << run.err.toStdString();
    EXPECT_TRUE(rekeyed(pssummary_, preschool_field_count));
}

// Without one folder to take, or run where it was built, the tool reads no password, names the
// folders it looked at and changes nothing.
TEST_F(InstalledRecordToolTest, RekeyDirWithoutOneFolderToTakeChangesNothing) {
    if (const char* why = test_support::why_no_home_of_its_own()) GTEST_SKIP() << why;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool built;
        QStringList named;
    };
    const std::vector<Case> cases = {
        {"none", [] {}, false, {kgfill_, kgsummary_, pssummary_}},
        {"two",
         [&] {
             tool_.lay_out(QStringLiteral("kgfill"), kindergarten_field_count);
             tool_.lay_out(QStringLiteral("kgsummary"), kindergarten_field_count);
         },
         false,
         {kgfill_, kgsummary_}},
        {"built, with one", [&] { ASSERT_TRUE(QFile::remove(kgfill_ + "/基础库.edb")); }, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const auto before = every_file(tool_.home());

        const ProcessRun run = c.built ? tool_.run_built({"rekey-dir"}, new_password)
                                       : tool_.run({"rekey-dir"}, new_password);

        EXPECT_EQ(run.exit_code, test_support::recordtool_usage) << run.err.toStdString();
        for (const QString& folder : c.named) {
            EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(folder).toUtf8()))
                << run.err.toStdString();
        }
        EXPECT_TRUE(run.err.contains(c.built ? "one DIR is needed" : "rekey-dir needs DIR"))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(every_file(tool_.home()), before);
    }
}

// A DIR given is the one changed, whatever the home holds, and nothing is said of the home.
TEST_F(InstalledRecordToolTest, RekeyDirOfADirGivenLeavesTheHomesFoldersAlone) {
    tool_.lay_out(QStringLiteral("kgsummary"), kindergarten_field_count);
    const TemporaryProgramDir named;
    const auto home_before = every_file(tool_.home());

    const ProcessRun run = tool_.run({"rekey-dir", named.path()}, new_password);

    EXPECT_EQ(run.exit_code, test_support::recordtool_ok) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(rekeyed(named.path(), kindergarten_field_count));
    EXPECT_EQ(every_file(tool_.home()), home_before);
}

}  // namespace
}  // namespace inspection
