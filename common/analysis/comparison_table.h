#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/summary_figures.h"

namespace inspection::analysis {

// This year's summary beside the archive of an earlier year.
struct ComparedYears {
    const bureau::SummaryFigures& now;
    const bureau::SummaryFigures& then;
    const bureau::YearComparison& comparison;
    int year;         // the archive's
    QString archive;  // its path
};

// How the comparison names a year ("2025年"), an item of records counted, and a record that
// appeared or disappeared between the years.
QString year_text(int year);
extern const QString records_item;
extern const QString appeared_text;
extern const QString disappeared_text;

// The records counted for statistics record row in both years.
bureau::Change records_change(const ComparedYears& years, std::size_t row);

// The comparison's figures, a row per statistics record and item (the records counted, then each
// totalled field as the statistics workbook heads it): the district, the item, this year's
// figure, the earlier year's, the change and the change in per cent to one decimal (empty when
// the earlier figure is 0).
std::vector<QStringList> comparison_figure_rows(const ComparedYears& years);

// The comparison's result table, whole or not at all. CSV: one line per statistics record and
// item (the records counted, then each totalled field) with this year's figure, the earlier
// year's, the change and the change in per cent, then one line per record that appeared or
// disappeared. An .xls workbook: one sheet under the statistics workbook's header, the four
// figures of the records counted and of each totalled field side by side, as numbers, the records
// that appeared or disappeared below. False, with path as it was, when it cannot be written.
bool write_comparison_table(const QString& path, ResultFormat format, const ComparedYears& years);

}  // namespace inspection::analysis
