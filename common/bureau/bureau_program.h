#pragma once

#include <QString>
#include <array>
#include <optional>

#include "common/bureau/summary_workbook.h"
#include "common/record/record_kind.h"

namespace inspection::bureau {

// What a bureau program tells its officer, in its own words.
struct BureauTexts {
    QString duplicate;                   // a record the summary holds already
    std::optional<QString> added;        // after each record added; none: no message
    std::optional<QString> import_done;  // after a whole file; none: no message
    QString chosen_file_refused;         // followed by the reason
    QString query_not_found;
    std::array<QString, 3> confirmations;      // after a verdict is stored, by item
    std::optional<QString> no_verdict_chosen;  // none: storing without a choice does nothing
    QString no_record_shown;                   // a verdict chosen while no record is shown
    QString workbook_saved;
    QString not_this_years_file = {};  // a chosen file refused by the year check
};

// What the inspection report (年检报告) shows of a summary besides its records and verdicts: the
// fields of the district totals that hold the children, classes, staff and full-time teachers, and
// how the report names the program and counts its records.
struct InspectionReportFigures {
    int children;
    int classes;
    int staff;
    int teachers;
    QString title;        // after the year
    QString record_unit;  // after a number of records
};

// One bureau program as data: the kind of its records (which its statistics total as they are),
// how it names an exported summary and which files it imports, its workbooks and texts. The
// windows and the command-line tool take the same definition, so that both apply the very same
// rules.
struct BureauProgram {
    const RecordKind& kind;      // one of the two kinds, which live as long as the program
    QString export_name_suffix;  // the exported summary's name after year, "年" and district
    bool year_in_path = false;   // a file is imported only when its path names this year
    SummaryWorkbookLayout workbooks;
    BureauTexts texts;
    InspectionReportFigures inspection_report;
};

// kgsummary's: kindergartens told apart by their code and found by part of their name or by
// their code; the workbooks with the kindergarten report's sheet over A to BE; the statistics of
// the flags, areas, children and staff.
const BureauProgram& kindergarten_summary();

// pssummary's: preschool classes told apart and found by their class name; the workbooks of
// twenty columns under a three-row header; the statistics of the verdicts, classes, children
// and staff.
const BureauProgram& preschool_summary();

// The program that keeps records of the kind; nothing for a kind no bureau program keeps.
const BureauProgram* program_for(const RecordKind& kind);

}  // namespace inspection::bureau
