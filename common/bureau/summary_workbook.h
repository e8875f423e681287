#pragma once

#include <QString>

#include "common/record/program_layout.h"
#include "common/report/report_sheet.h"

namespace inspection::bureau {

struct BureauProgram;

// A summary of at most district_scope records is one district's: its workbook is titled and
// named after the district of its first record; a larger one is the city's.
inline constexpr int district_scope = 100;

// What one program's summary and statistics workbooks look like and are called; a district's
// workbook is named after the district field of the program's kind.
struct SummaryWorkbookLayout {
    report::ReportLayout sheet;
    QString district_title_suffix;  // after the district
    QString city_summary_title;
    QString statistics_title;
    QString district_file_suffix;  // after the district, in 数据
    QString city_summary_file;
    QString statistics_file;
};

enum class WorkbookSource { summary, statistics };

struct WorkbookOutcome {
    enum class Result {
        saved,
        no_record,         // the source file holds no record: there is no district to name it
        too_many_records,  // more records than one sheet holds under the header
        unreadable,        // the source file did not open or could not be read
        unsafe_name,       // the district cannot be part of a file name
        not_saved,         // the workbook could not be written; nothing was
    };
    Result result = Result::saved;
    QString detail;    // why the source file could not be read
    int records = 0;   // records of the source file
    int capacity = 0;  // records one sheet holds

    static WorkbookOutcome because(Result result) {
        WorkbookOutcome outcome;
        outcome.result = result;
        return outcome;
    }
};

// The message that tells why a workbook was not written; empty when it was saved.
QString workbook_failure_text(const WorkbookOutcome& outcome);

// export_summary_workbook: prints the summary file 基础库.edb or the statistics file 统计库.edb,
// one record per row under the header block, as a workbook in 数据, replacing a file of that
// name, laid out as the program's workbooks. Every record file is closed first and afterwards.
WorkbookOutcome export_summary_workbook(RecordEngine& engine, const ProgramLayout& layout,
                                        const BureauProgram& program, WorkbookSource source);

}  // namespace inspection::bureau
