#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "common/record/record_kind.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"
#include "support/verdicts.h"

namespace inspection::test_support {

// A record file of a program directory, as a path below it, with its layout.
struct DirRecordFile {
    QString relative;
    int field_count;
};

// Lays out a bureau program directory of the kind as a season leaves it: three records in the
// summary, a verdict given (and so the verdict history), the statistics file, year archives (one
// in a folder of 历年数据), an export in 数据 beside a workbook, and a backup. Every record file
// of it, the directory's own first; the test fails when one cannot be made.
std::vector<DirRecordFile> lay_out_bureau_dir(const TemporaryProgramDir& program,
                                              const RecordKind& kind);

// Every record of each file, read with the password; a file that does not open reads as nothing.
std::vector<std::optional<std::vector<Record>>> records_of(const TemporaryProgramDir& program,
                                                           const std::vector<DirRecordFile>& files,
                                                           const QString& password);

}  // namespace inspection::test_support
