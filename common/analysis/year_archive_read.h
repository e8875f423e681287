#pragma once

#include <QString>
#include <optional>

#include "common/analysis/changes_against_year.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"

namespace inspection::analysis {

// A year's archive of 历年数据 read to compare a summary with, or why it could not be, in the
// words of the year commands.
struct YearArchiveRead {
    int year = 0;
    std::optional<EarlierYear> earlier;
    QString error;
};

// The archive of year, as the year commands pick it, or when no year is given the latest year's,
// as the roster takes it.
YearArchiveRead read_year_archive(const ProgramLayout& layout, const RecordKind& kind,
                                  std::optional<int> year);

}  // namespace inspection::analysis
