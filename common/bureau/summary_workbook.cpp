/*
 * Turns the summary or the statistics record file into one workbook in the data folder.
 * export_summary_workbook opens the source and hands it to write_workbook, which checks the record
 * count and the file name before any row is built, then lets the report writer pull fields through
 * a callback. The outcome carries the reason for a failure along with the numbers or detail that
 * workbook_failure_text puts in its message.
 */
#include "common/bureau/summary_workbook.h"

#include <QStringList>

#include "common/bureau/bureau_program.h"
#include "common/files/safe_file_name.h"
#include "common/xls/cell_address.h"
#include "common/xls/spreadsheet.h"

namespace inspection::bureau {

namespace {

using Result = WorkbookOutcome::Result;

// The title and file name of the workbook of an open source file.
struct Naming {
    QString title;
    QString file_name;
};

Naming naming_of(RecordEngine& engine, const BureauProgram& program, WorkbookSource source,
                 int records) {
    const SummaryWorkbookLayout& workbook = program.workbooks;
    if (source == WorkbookSource::statistics) {
        return {workbook.statistics_title, workbook.statistics_file};
    }
    // Exactly 100 records still count as one district's, 101 as the city's.
    if (records > district_scope) {
        return {workbook.city_summary_title, workbook.city_summary_file};
    }
    // Needs at least one record, which write_workbook has made sure of before it asks for the
    // naming.
    engine.go_to_record(1);
    const QString district = engine.read_field(program.kind.district);
    return {district + workbook.district_title_suffix, district + workbook.district_file_suffix};
}

WorkbookOutcome write_workbook(RecordEngine& engine, const ProgramLayout& layout,
                               const BureauProgram& program, WorkbookSource source) {
    const report::ReportLayout& sheet_layout = program.workbooks.sheet;
    WorkbookOutcome outcome;
    outcome.records = engine.record_count();
    // The records start in the row below the column numbers: with those in row 4, four rows are
    // lost to the header and max_rows - 4 remain.
    outcome.capacity = xls::max_rows - sheet_layout.column_number_row;
    if (outcome.records == 0) return WorkbookOutcome::because(Result::no_record);
    if (outcome.records > outcome.capacity) {
        // Keeps this outcome and does not start a new one with because(), since the message quotes
        // both records and capacity.
        outcome.result = Result::too_many_records;
        return outcome;
    }
    const Naming naming = naming_of(engine, program, source, outcome.records);
    // The district part of the name comes from the record's data, so it may hold characters that a
    // file name cannot.
    if (!is_safe_file_name(naming.file_name)) return WorkbookOutcome::because(Result::unsafe_name);

    // The rows ask for the fields record by record, column by column: one record is read at a
    // time, in order, so the file is never held in memory whole.
    int current = 0;
    QStringList fields;
    bool readable = true;
    const report::FieldSource field = [&](int record, int column) {
        // Records are numbered from 1, so the initial 0 makes the first request read. Further
        // columns of the same record are served from fields.
        if (record != current) {
            current = record;
            // One failure sticks: no later record is gone to, and the rows still being filled are
            // thrown away below.
            readable = readable && engine.go_to_record(record);
            fields = engine.read_record();
        }
        return fields.value(column - 1);
    };
    xls::Spreadsheet sheet;
    const bool written =
        report::write_report_sheet(sheet, sheet_layout, naming.title, outcome.records, field);
    // Tested before the save, so a sheet with rows that could not be read never replaces an
    // existing workbook.
    if (!readable) {
        outcome = WorkbookOutcome::because(Result::unreadable);
        outcome.detail = describe(OpenError::unreadable);
        return outcome;
    }
    if (!written || !sheet.save_workbook_as(layout.in_data_dir(naming.file_name))) {
        // On success the result keeps its default, saved.
        outcome.result = Result::not_saved;
    }
    return outcome;
}

}  // namespace

QString workbook_failure_text(const WorkbookOutcome& outcome) {
    const QString failed = QStringLiteral("Excel文件导出失败：");
    switch (outcome.result) {
        case Result::saved:
            return {};
        case Result::no_record:
            return failed + QStringLiteral("系统中没有数据，请先导入数据！");
        case Result::too_many_records:
            // The first arg fills %1 with the records and the second fills %2 with the capacity,
            // so their order matters.
            return failed + QStringLiteral("共有%1条记录，一张Excel表格最多只能容纳%2条！")
                                .arg(outcome.records)
                                .arg(outcome.capacity);
        case Result::unreadable:
            return failed + outcome.detail;
        case Result::unsafe_name:
            return failed + QStringLiteral("县市区名称不能用作文件名！");
        case Result::not_saved:
            return failed + QStringLiteral("无法写入程序目录下的“数据”文件夹！");
    }
    // Reached only by a value outside the enumerators, as every case above returns.
    return failed;
}

WorkbookOutcome export_summary_workbook(RecordEngine& engine, const ProgramLayout& layout,
                                        const BureauProgram& program, WorkbookSource source) {
    engine.close_all_record_files();
    const QString file =
        source == WorkbookSource::statistics ? layout.statistics_file() : layout.base_record_file();
    // Starts as unreadable, so a source that does not open needs only its detail filled in;
    // otherwise the whole outcome is replaced.
    WorkbookOutcome outcome = WorkbookOutcome::because(Result::unreadable);
    if (const OpenError error = layout.open(engine, file); error != OpenError::none) {
        outcome.detail = describe(error);
    } else {
        outcome = write_workbook(engine, layout, program, source);
    }
    engine.close_all_record_files();
    return outcome;
}

}  // namespace inspection::bureau
