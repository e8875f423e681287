/*
 * Probes an output path by creating a scratch file in its folder, and turns a wrong ending or a
 * failed probe into the exit code for the command to end with. An empty optional means the command
 * may go on.
 */
#include "tools/bureautool/output_path.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include "common/analysis/result_table.h"
#include "tools/bureautool/command_line.h"

namespace inspection::bureautool {

bool output_writable(const QString& path) {
    const QFileInfo output(path);
    if (output.isDir()) return false;
    // A file already at path is neither opened nor changed by the trial.
    QTemporaryFile trial(output.absolutePath() + QStringLiteral("/.bureautool-XXXXXX"));
    return trial.open();
}

std::optional<ExitCode> refuse_table_path(const std::optional<QString>& path,
                                          const QString& outcome) {
    if (!path) return std::nullopt;
    if (!analysis::result_format(*path)) {
        return usage_error(QStringLiteral("报告文件须以 .csv 或 .xls 结尾：%1").arg(*path));
    }
    if (!output_writable(*path)) {
        const QString unwritable = QStringLiteral("报告文件无法写入：%1").arg(*path);
        tell(outcome.isEmpty() ? unwritable : unwritable + QStringLiteral("。") + outcome);
        return ExitCode::nothing;
    }
    return std::nullopt;
}

}  // namespace inspection::bureautool
