/*
 * Exports the summary file under a name built from the year, the district in its data and the
 * program's suffix, and words the outcome for the officer. The file has to be opened and found
 * non-empty before the name can be formed.
 */
#include "common/bureau/summary_export.h"

namespace inspection::bureau {

QString export_name(const BureauProgram& program, int year, const QString& district) {
    return QString::number(year) + QStringLiteral("年") + district + program.export_name_suffix;
}

QString export_result_text(ExportResult result) {
    switch (result) {
        case ExportResult::exported:
            return QStringLiteral("报表导出成功！");
        case ExportResult::no_record:
            return QStringLiteral("系统中没有数据，请在数据处理中填报！");
        // Both failures share the message below the switch; only the returned value tells them
        // apart.
        case ExportResult::unreadable:
        case ExportResult::failed:
            break;
    }
    return QStringLiteral("上报数据报表导出失败，请重新填报！");
}

ExportResult export_summary_file(RecordEngine& engine, const ProgramLayout& layout,
                                 const BureauProgram& program, int year) {
    engine.close_all_record_files();
    if (layout.open(engine, layout.base_record_file()) != OpenError::none) {
        return ExportResult::unreadable;
    }
    // Checked before the name is built, since the district is read from a record.
    if (engine.record_count() == 0) {
        engine.close_record_file();
        return ExportResult::no_record;
    }
    const QString name = export_name(program, year, engine.read_field(program.kind.district));
    return export_record_file(engine, layout, name) ? ExportResult::exported : ExportResult::failed;
}

}  // namespace inspection::bureau
