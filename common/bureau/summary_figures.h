#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/bureau/bureau_program.h"
#include "common/bureau/roster_completeness.h"
#include "common/recordfile/record_engine.h"
#include "common/statistics/district_statistics.h"
#include "common/text/shared_texts.h"

namespace inspection::bureau {

// What one record file of a program's summaries sums up to, in memory: the district totals as the
// statistics compute them, and per statistics record (the whole city, then each district) how
// many records count for it and how many of those have no verdict yet; and the names of all its
// records, for telling which appear or disappear between two years, each district text held once.
class SummaryFigures {
public:
    explicit SummaryFigures(const BureauProgram& program);

    void add(const QStringList& record);
    // The same for the record whose field n holds field(n) and reads as number(n).
    void add(const FieldText& field, const FieldNumber& number);

    // Statistics records, in the order of statistics::statistics_names().
    std::size_t rows() const { return records_.size(); }
    long long total(std::size_t row, int field) const;
    int records(std::size_t row) const { return records_[row]; }
    int undecided(std::size_t row) const { return undecided_[row]; }
    // The statistics records as the statistics file would hold them.
    std::vector<QStringList> statistics_records() const { return totals_.records(); }
    const std::vector<NamedRecord>& named() const { return named_; }
    // Lets the names go once the years are compared: a window that keeps the figures for their
    // export holds the totals only, not a name per record of both years.
    void forget_names() { std::vector<NamedRecord>().swap(named_); }
    const BureauProgram& program() const { return *program_; }

private:
    const BureauProgram* program_;
    statistics::DistrictTotals totals_;
    std::vector<int> records_;
    std::vector<int> undecided_;
    std::vector<NamedRecord> named_;
    SharedTexts districts_;
};

// The figures of the current file of engine, read in one pass, a record at a time; nothing when
// a record cannot be read.
std::optional<SummaryFigures> read_summary_figures(RecordEngine& engine,
                                                   const BureauProgram& program);

// A figure of this year beside the same figure of an earlier year.
struct Change {
    long long now = 0;
    long long then = 0;
    long long difference = 0;        // now - then
    std::optional<double> per_cent;  // of then; nothing when then is 0
};

Change change_between(long long now, long long then);

// Two years of one program's summaries: a change for each statistics record and totalled field,
// and the records that are new this year or no longer there, told apart by their duplicate key.
struct YearComparison {
    // [row][field - first totalled field], rows as in SummaryFigures.
    std::vector<std::vector<Change>> changes;
    // By district in the order of the bureau's lists, within one in this year's order.
    std::vector<NamedRecord> appeared;
    // Likewise, within a district in the earlier year's order.
    std::vector<NamedRecord> disappeared;
};

YearComparison compare_years(const SummaryFigures& now, const SummaryFigures& then);

}  // namespace inspection::bureau
