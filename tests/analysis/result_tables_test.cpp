// The result tables and an intake's walk to its files, called from the core as a window calls them,
// without the tool.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/analysis/result_table.h"
#include "common/intake/intake_refusals.h"
#include "common/intake/intake_results.h"
#include "common/intake/submission_paths.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/text/csv.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using analysis::ResultFormat;

TEST(ResultTable, FormatFollowsThePathsEndingInAnyCase) {
    struct Case {
        const char* path;
        std::optional<ResultFormat> format;
    };
    for (const Case& c : {Case{"a.csv", ResultFormat::csv}, Case{"a.CSV", ResultFormat::csv},
                          Case{"a.xls", ResultFormat::xls}, Case{"b/a.Xls", ResultFormat::xls},
                          Case{"a.xlsx", std::nullopt}, Case{"a.csv.txt", std::nullopt},
                          Case{"csv", std::nullopt}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(analysis::result_format(QString::fromUtf8(c.path)), c.format);
    }
}

// An intake's rows in the order of their columns, as Excel and WPS open them, and nothing at all
// where the table cannot be written.
TEST(ResultTable, IntakeRowsWrittenAsCsvUnderTheirColumns) {
    QTemporaryDir dir;
    intake::IntakeResults results;
    results.rows = {{"上报/a.edb", "甲区", "一幼", "123456789", intake::result::imported, {}},
                    {"上报/b.edb", {}, {}, {}, intake::result::refused, "数据文件中没有记录。"}};
    const QString path = dir.filePath(QStringLiteral("导入.csv"));
    ASSERT_TRUE(intake::write_intake_table(path, ResultFormat::csv, results.rows));
    const QByteArray bytes = test_support::file_bytes(path);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const CsvText csv = parse_csv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_TRUE(csv.error.isEmpty());
    ASSERT_EQ(csv.records.size(), 3u);
    EXPECT_EQ(csv.records[0], intake::intake_columns());
    EXPECT_EQ(csv.records[1],
              (QStringList{"上报/a.edb", "甲区", "一幼", "123456789", "已导入", ""}));
    EXPECT_EQ(csv.records[2][4], QStringLiteral("拒绝"));
    EXPECT_EQ(results.count(intake::result::refused), 1);
    EXPECT_EQ(results.count(intake::result::duplicate), 0);

    const QString nowhere = dir.filePath(QStringLiteral("没有/导入.csv"));
    EXPECT_FALSE(intake::write_intake_table(nowhere, ResultFormat::csv, results.rows));
    EXPECT_FALSE(QFile::exists(nowhere));
}

// The walk takes the .edb files below a folder in path order, leaves out hidden ones and other
// names, and refuses the program directory's own archive folder with its reason.
TEST(SubmissionPaths, FolderGivesItsSubmissionsSortedAndRefusesTheArchive) {
    QTemporaryDir program;
    QTemporaryDir season;
    const QDir dir(season.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("乙/深")));
    for (const char* name : {"乙/深/c.edb", "a.EDB", "b.edb", ".hidden.edb", "d.txt"}) {
        test_support::write_bytes(dir.filePath(QString::fromUtf8(name)), "x");
    }
    const QString archive = QDir(program.path()).filePath(archive_dir_name.toString());
    ASSERT_TRUE(QDir().mkpath(archive));
    test_support::write_bytes(archive + QStringLiteral("/2025年.edb"), "x");

    const ProgramLayout layout(program.path(), kindergarten_field_count);
    const intake::SubmissionPaths found =
        intake::find_submission_files({season.path(), archive}, layout);
    EXPECT_TRUE(found.error.isEmpty()) << found.error.toStdString();
    EXPECT_EQ(found.files, (QStringList{dir.filePath("a.EDB"), dir.filePath("b.edb"),
                                        dir.filePath("乙/深/c.edb")}));
    ASSERT_EQ(found.refused.size(), 1u);
    EXPECT_EQ(found.refused[0].path, archive);
    EXPECT_EQ(found.refused[0].reason, intake::program_folder_reason(archive_dir_name, false));
}

}  // namespace
}  // namespace inspection
