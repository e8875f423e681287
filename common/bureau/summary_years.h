#pragma once

#include <QString>
#include <optional>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_figures.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// This year's figures, and an earlier year's when asked for.
struct SummaryYears {
    SummaryFigures now;
    std::optional<SummaryFigures> earlier;
    QString earlier_path;  // the archive the earlier figures come from
};

// The years read, or the sentence that tells why they could not be.
struct SummaryYearsRead {
    std::optional<SummaryYears> years;
    QString error;
};

// The figures of the program directory's summary and, when year is given, of the archive of year
// in 历年数据, picked as the year commands pick it and opened as a file from outside; all read in
// memory, every record file of engine closed afterwards. A summary open in engine already is read
// without being opened again.
SummaryYearsRead read_summary_years(RecordEngine& engine, const ProgramLayout& layout,
                                    const BureauProgram& program, std::optional<int> year);

}  // namespace inspection::bureau
