#include "common/ui/season/table_export.h"

#include <QDir>
#include <QFileInfo>

#include "common/ui/season/season_work.h"

namespace inspection::ui {

void export_table(SeasonWork& work, const QString& name, const TableWriter& write) {
    const std::optional<QString> path = work.dialogs().save_file(
        QStringLiteral("导出"), work.layout().in_data_dir(name),
        {QStringLiteral("CSV 文件|*.csv"), QStringLiteral("Excel 工作簿|*.xls")});
    if (!path) return;
    const std::optional<analysis::ResultFormat> format = analysis::result_format(*path);
    if (!format) {
        work.dialogs().tell(QStringLiteral("文件名须以 .csv 或 .xls 结尾，没有导出：%1")
                                .arg(QDir::toNativeSeparators(*path)));
        return;
    }
    if (!write(*path, *format)) {
        work.dialogs().tell(
            QStringLiteral("文件无法写入，没有导出：%1").arg(QDir::toNativeSeparators(*path)));
        return;
    }
    work.dialogs().tell(QStringLiteral("已导出：%1").arg(QDir::toNativeSeparators(*path)));
}

void export_table(SeasonWork& work, const QString& name, analysis::ResultTable table) {
    table.sheet_name = QFileInfo(name).completeBaseName();
    export_table(work, name, [&table](const QString& path, analysis::ResultFormat format) {
        return analysis::write_result_table(path, format, table);
    });
}

}  // namespace inspection::ui
