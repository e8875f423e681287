#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/record/program_layout.h"
#include "common/record/record_kind.h"

namespace inspection::statistics {

// The names of the statistics records in order: the whole city, then the statistics districts.
const QStringList& statistics_names();

// The statistics record (from 1, after the whole city) a record of district counts for besides
// the whole city: its district is exactly a name of the statistics list or of the form's list at
// the same place. Nothing for any other district.
std::optional<qsizetype> district_row(const QString& district);

// The statistics records of a summary: the whole city ("全市"), then each district of the
// statistics list in order, twelve records. The district field holds the name, the totalled
// fields the totals as decimal integers, every other field stays empty. Each figure is read
// leniently and each addition truncated toward zero (12.5 + 12.5 = 24). A record counts for a
// district when its district is exactly the district's name in the statistics list or in the
// form's list at the same place (the forms offer "己县" where the statistics say "己原区"); every
// record counts for the whole city.
class DistrictTotals {
public:
    // Totals the kind's totalled fields by its district field.
    explicit DistrictTotals(const RecordKind& kind);

    void add(const QStringList& record);
    // The same for a record of district whose field n reads as number(n).
    void add(const QString& district, const FieldNumber& number);
    std::vector<QStringList> records() const;
    // The total of field number n in statistics record row (0 the whole city).
    double total(std::size_t row, int n) const { return totals_[row][n]; }

private:
    const RecordKind* kind_;  // one of the kinds, which live as long as the program
    // One row of totals per statistics record, indexed by field number.
    std::vector<std::vector<double>> totals_;
};

enum class StatisticsResult {
    stored,
    summary_unreadable,     // the summary file did not open or could not be read
    statistics_unreadable,  // the statistics file did not open
    not_written,            // writing the statistics file failed; it holds what it held
    in_use,                 // as not_written, for another program's lock on the file
};

// The message that tells why the statistics were not stored.
QString failure_text(StatisticsResult result);

// compute_district_statistics: totals the summary file 基础库.edb in one pass and replaces the
// records of the statistics file 统计库.edb by the twelve statistics records in one transaction,
// so that a failure leaves the previous statistics whole. Every record file is closed first and
// afterwards.
StatisticsResult compute_district_statistics(RecordEngine& engine, const ProgramLayout& layout,
                                             const RecordKind& kind);

}  // namespace inspection::statistics
