#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/bureau/bureau_program.h"
#include "common/record/program_layout.h"

// Record files for the benchmarks, filled as the bureau's summaries are.
namespace inspection::bench {

// Record number of the kind with every field "<number>-<field>", so that no two texts
// are alike, in 甲区, named 青岚市第<number>幼儿园 and, where the program has codes, coded 3702
// and the number in five digits.
QStringList numbered_record(const RecordKind& kind, int number);

// Record number with figures like a real summary's: its district one of the form's in turn, one
// flag of the verdict group set, the fields after the verdicts numbers with a fraction, and the
// name and code of numbered_record.
QStringList summary_like_record(const bureau::BureauProgram& program, int number);

// Record number of a summary as an officer meets it after the intake: the records keep every
// record rule but every tenth, whose girls outnumber its children, and every 25th, whose district
// is not the form's; the districts in turn.
QStringList checked_record(const bureau::BureauProgram& program, int number);

// The checked summary's record number of the year before: every twentieth had a tenth of its
// children.
QStringList earlier_checked_record(const bureau::BureauProgram& program, int number);

// Creates path as a record file of the layout, with the directory's password, holding the records
// first to first + count - 1 as record makes them, in one transaction. False when it cannot.
bool fill_record_file(const ProgramLayout& layout, const QString& path, int first, int count,
                      const std::function<QStringList(int number)>& record);

}  // namespace inspection::bench
