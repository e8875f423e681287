#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/roster_completeness.h"

namespace inspection::intake {

// The 结果 column's words.
namespace result {
inline const QString imported = QStringLiteral("已导入");
inline const QString would_import = QStringLiteral("将导入");  // the same in a dry run
inline const QString duplicate = QStringLiteral("重复");
inline const QString refused = QStringLiteral("拒绝");
inline const QString other_year = QStringLiteral("年份不符");
inline const QString not_reported = QStringLiteral("未上报");
inline const QString added = QStringLiteral("新增");
inline const QString not_done =
    QStringLiteral("未处理");  // a run stopped before it finished the file
}  // namespace result

// One line of an intake's results, in the order of its table's columns.
struct IntakeRow {
    QString file;
    QString district;
    QString name;
    QString code;
    QString result;
    QString reason;

    bool operator==(const IntakeRow&) const = default;
};

// The header row of an intake's result table.
QStringList intake_columns();

// What an intake found, line by line as its result table lists it, with the completeness when
// there was a roster.
struct IntakeResults {
    bool dry_run = false;
    std::vector<IntakeRow> rows;
    std::optional<QString> roster;  // the roster's path; none: completeness not checked
    bureau::Completeness completeness;

    int count(const QString& result) const;
};

// The rows that tell the completeness against a roster: each record of the roster not reported
// (未上报), named by the roster's file, then each record of the summary not in the roster (新增),
// named by the summary's.
std::vector<IntakeRow> completeness_rows(const bureau::Completeness& completeness,
                                         const QString& roster, const QString& summary);

// The counts per 结果 in one line, the 未上报 and 新增 only with a roster: "已导入 3，重复 1，…".
QString counts_text(const IntakeResults& results);

// Writes the intake's result table whole or not at all, as write_result_table does, its sheet
// named sheet_name in a workbook: the tool's import report, or the window it is exported from.
// False, with path as it was, when it cannot be written.
bool write_intake_table(const QString& path, analysis::ResultFormat format,
                        const std::vector<IntakeRow>& rows,
                        const QString& sheet_name = QStringLiteral("导入报告"));

}  // namespace inspection::intake
