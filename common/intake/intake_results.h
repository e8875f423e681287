#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "common/bureau/roster_completeness.h"
#include "tools/bureautool/report_table.h"

namespace inspection::bureautool {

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

// What an intake found, line by line as the report lists it, with the completeness when there
// was a roster.
struct IntakeResults {
    bool dry_run = false;
    std::vector<ReportRow> rows;
    std::optional<QString> roster;  // the roster's path; none: completeness not checked
    bureau::Completeness completeness;

    int count(const QString& result) const;
};

// The counts per 结果 in one line, the 未上报 and 新增 only with a roster.
QString counts_text(const IntakeResults& results);

// Per district: the records in the summary and, with a roster, in the roster; then the list of
// those not reported.
QString completeness_text(const IntakeResults& results);

}  // namespace inspection::bureautool
