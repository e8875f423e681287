#pragma once

#include <QString>
#include <optional>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_years.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureautool {

// A program directory's summary, open and current in an engine, and what follows from it: the
// program whose work the directory holds and its layout.
struct ProgramSummary {
    QString path;
    OpenError error = OpenError::none;
    const bureau::BureauProgram* program = nullptr;  // set when the summary opened
    std::optional<ProgramLayout> layout;             // set when the summary opened
};

// Opens the directory's 基础库.edb with the directory's password as the programs do; the kind of
// directory (kgsummary's or pssummary's) follows from the file's field count.
ProgramSummary open_program_summary(RecordEngine& engine, const QString& program_dir);
// The same look at the summary without opening it (check_either_kind), for a command that opens
// it later, after work it can start meanwhile.
ProgramSummary find_program_summary(const QString& program_dir);

// The figures of a program directory's summary and, when year is given, of the archive of year in
// 历年数据, as bureau::read_summary_years reads them. Nothing, with the reason told on standard
// error, when either cannot be read.
std::optional<bureau::SummaryYears> read_summary_years(const QString& program_dir,
                                                       std::optional<int> year);

// A year as the command line gives it: four digits.
std::optional<int> year_argument(const QString& text);

}  // namespace inspection::bureautool
