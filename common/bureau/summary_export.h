#pragma once

#include <QString>

#include "common/bureau/bureau_program.h"
#include "common/record/program_layout.h"

namespace inspection::bureau {

enum class ExportResult {
    exported,
    no_record,   // the summary file holds no record
    unreadable,  // the summary file did not open
    failed,      // the copy into 数据 failed or the name is not a safe file name
};

// The name of the exported summary file: the year, "年", the district and the program's suffix.
QString export_name(const BureauProgram& program, int year, const QString& district);

// The message that tells the officer how an export went.
QString export_result_text(ExportResult result);

// Copies the summary file, named after the year and the district of its first record, into
// 数据 and then into 历年数据 (the year archive; its failure is not reported), each replacing a
// file of that name at once. Every record file is closed first; the summary file stays open
// and current afterwards unless it held no record.
ExportResult export_summary_file(RecordEngine& engine, const ProgramLayout& layout,
                                 const BureauProgram& program, int year);

}  // namespace inspection::bureau
