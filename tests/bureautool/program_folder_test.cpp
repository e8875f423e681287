#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <map>
#include <vector>

#include "bureautool/tool_run.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/settings/record_password.h"
#include "support/child_process.h"
#include "support/installed_tool.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::file_bytes;
using test_support::InstalledTool;
using test_support::kindergarten;
using test_support::make_record_file;
using test_support::ProcessRun;
using test_support::read_records;
using test_support::TemporaryProgramDir;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The bureau's folders in a home of the test's own, a season's submission, and bureautool as
// installed (and as built) run there without --dir.
class InstalledBureauToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(make_record_file(submission_, default_record_password(),
                                     {kindergarten("甲区", "一园", "100000001")}));
    }

    QString summary_of(const QString& dir) const { return dir + QStringLiteral("/基础库.edb"); }
    qsizetype imported_into(const QString& dir) const {
        const auto records =
            read_records(summary_of(dir), default_record_password(), kindergarten_field_count);
        return records ? static_cast<qsizetype>(records->size()) : -1;
    }
    // Every file of the home, byte for byte: a run that must write nothing leaves it so.
    std::map<QString, QByteArray> home_state() const {
        std::map<QString, QByteArray> state;
        for (const QString& entry : test_support::directory_entries(tool_.home())) {
            state[entry] = file_bytes(tool_.home() + QLatin1Char('/') + entry);
        }
        return state;
    }

    InstalledTool tool_{qEnvironmentVariable("BUREAUTOOL")};
    const QString kgsummary_ = tool_.per_user(QStringLiteral("kgsummary"));
    const QString pssummary_ = tool_.per_user(QStringLiteral("pssummary"));
    QTemporaryDir season_;
    const QString submission_ = season_.filePath(QStringLiteral("一园.edb"));
};

TEST_F(InstalledBureauToolTest, TakesTheOneBureauFolderOfTheHomeAndSaysSo) {
    if (const char* why = test_support::why_no_home_of_its_own()) GTEST_SKIP() << why;
    tool_.lay_out(QStringLiteral("kgsummary"), kindergarten_field_count);
    // kgfill's folder is not the bureau's, and a bureau folder without a summary is none.
    tool_.lay_out(QStringLiteral("kgfill"), kindergarten_field_count);
    ASSERT_TRUE(QDir().mkpath(pssummary_ + QStringLiteral("/数据")));

    const ProcessRun run = tool_.run({"intake", submission_});

    EXPECT_EQ(run.exit_code, test_support::exit_ok) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(
        QStringLiteral("bureautool: 在程序目录 %1 上工作").arg(shown(kgsummary_))))
        << run.err.toStdString();
    EXPECT_EQ(imported_into(kgsummary_), 1);
    EXPECT_EQ(imported_into(tool_.per_user(QStringLiteral("kgfill"))), 0);
}

// Without one summary to take, the tool names the folders and the way out, and writes nothing.
TEST_F(InstalledBureauToolTest, NoneOrBothBureauFoldersAreRefusedAndNamed) {
    if (const char* why = test_support::why_no_home_of_its_own()) GTEST_SKIP() << why;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int exit_code;
        QStringList named;
    };
    const std::vector<Case> cases = {
        {"none", [] {}, test_support::exit_nothing, {kgsummary_, pssummary_, tool_.current_dir()}},
        {"kgfill's only",
         [&] { tool_.lay_out(QStringLiteral("kgfill"), kindergarten_field_count); },
         test_support::exit_nothing,
         {kgsummary_, pssummary_}},
        {"both",
         [&] {
             tool_.lay_out(QStringLiteral("kgsummary"), kindergarten_field_count);
             tool_.lay_out(QStringLiteral("pssummary"), preschool_field_count);
         },
         test_support::exit_usage,
         {kgsummary_, pssummary_}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const std::map<QString, QByteArray> before = home_state();

        const ProcessRun run = tool_.run({"intake", submission_});

        const QString told = QString::fromUtf8(run.err);
        EXPECT_EQ(run.exit_code, c.exit_code) << told.toStdString();
        for (const QString& folder : c.named) {
            EXPECT_TRUE(told.contains(shown(folder))) << told.toStdString();
        }
        EXPECT_TRUE(told.contains(QStringLiteral("--dir"))) << told.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(home_state(), before);
    }
}

// --dir, a current directory that is a program directory, and a tool run where it was built all
// work as they always did, whatever the home holds, and say nothing of the home's folders.
TEST_F(InstalledBureauToolTest, DirTheCurrentDirectoryAndTheBuildTreeKeepTheirWays) {
    tool_.lay_out(QStringLiteral("kgsummary"), kindergarten_field_count);
    const TemporaryProgramDir named;
    const QString current = tool_.current_dir();
    struct Case {
        const char* what;
        std::function<ProcessRun()> run;
        int exit_code;
        QString worked_on;  // the summary imported into; none when empty
        QString told;       // what standard error must hold
    };
    const std::vector<Case> cases = {
        {"--dir",
         [&] {
             return tool_.run({"--dir", named.path(), "intake", submission_});
         },
         test_support::exit_ok,
         named.path(),
         {}},
        {"built, without a summary in the current directory",
         [&] {
             return tool_.run_built({"intake", submission_});
         },
         test_support::exit_nothing,
         {},
         QDir::toNativeSeparators(current + QStringLiteral("/基础库.edb"))},
        {"a program directory as the current one",
         [&] {
             EXPECT_TRUE(make_record_file(summary_of(current), default_record_password(), {}));
             return tool_.run({"intake", submission_});
         },
         test_support::exit_ok,
         current,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessRun run = c.run();
        const QString told = QString::fromUtf8(run.err);
        EXPECT_EQ(run.exit_code, c.exit_code) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("在程序目录"))) << told.toStdString();
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        if (!c.worked_on.isEmpty()) {
            EXPECT_EQ(imported_into(c.worked_on), 1);
        }
        EXPECT_EQ(imported_into(kgsummary_), 0);
    }
}

}  // namespace
}  // namespace inspection
