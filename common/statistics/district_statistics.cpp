/*
 * Sums the numeric fields of the summary file's records per district and for the whole city, then
 * replaces the statistics file's records with the totals. Both files are opened in turn on one
 * engine, so the totals are held in memory between reading the first and writing the second. Row 0
 * of the totals is the city and the later rows follow statistics_districts(); statistics_names and
 * district_row must keep to that same order.
 */
#include "common/statistics/district_statistics.h"

#include <cmath>

#include "common/record/value_lists.h"
#include "common/text/lenient_number.h"

namespace inspection::statistics {

namespace {

QString integer_text(double total) {
    // A truncated negative fraction leaves -0, which is 0.
    return QString::number(total == 0 ? 0.0 : total, 'f', 0);
}

bool write_records(RecordEngine& engine, const std::vector<QStringList>& records) {
    // Clearing and appending form one transaction, committed only after the last append has
    // succeeded.
    RecordTransaction transaction(engine);
    if (!transaction.active() || !engine.clear_records()) return false;
    for (const QStringList& record : records) {
        if (!engine.append_record(record)) return false;
    }
    return transaction.commit();
}

}  // namespace

const QStringList& statistics_names() {
    static const QStringList names = QStringList{whole_city()} + statistics_districts();
    return names;
}

std::optional<qsizetype> district_row(const QString& district) {
    qsizetype index = statistics_districts().indexOf(district);
    // A name found only in form_districts() takes its position there, so both lists must run in
    // the same order.
    if (index < 0) index = form_districts().indexOf(district);
    if (index < 0) return std::nullopt;
    return 1 + index;
}

// Each row has one number more than there are fields, so that field n sits at index n.
DistrictTotals::DistrictTotals(const RecordKind& kind)
    : kind_(&kind), totals_(statistics_names().size(), std::vector<double>(kind.field_count + 1)) {}

void DistrictTotals::add(const QStringList& record) {
    add(record.value(kind_->district - 1),
        [&record](int n) { return n <= record.size() ? lenient_number(record[n - 1]) : 0.0; });
}

void DistrictTotals::add(const QString& district, const FieldNumber& number) {
    const std::optional<qsizetype> row = district_row(district);
    for (int n = kind_->totalled.first; n <= kind_->totalled.last; ++n) {
        const double value = number(n);
        // The sum is cut to a whole number after each record, not once at the end: 1.5 and 1.5
        // give 1, then 2.5 cut to 2, not 3.
        totals_[0][n] = std::trunc(totals_[0][n] + value);
        // A record of an unknown district counts for the city alone, so the city's total can
        // differ from the sum of the districts.
        if (row) totals_[*row][n] = std::trunc(totals_[*row][n] + value);
    }
}

std::vector<QStringList> DistrictTotals::records() const {
    std::vector<QStringList> records;
    for (std::size_t i = 0; i < totals_.size(); ++i) {
        QStringList record;
        for (int n = 1; n <= kind_->field_count; ++n) {
            if (n == kind_->district) {
                record << statistics_names()[qsizetype(i)];
            } else if (kind_->totalled.contains(n)) {
                record << integer_text(totals_[i][n]);
            } else {
                record << QString();
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

QString failure_text(StatisticsResult result) {
    // stored leaves the switch and gives an empty text.
    switch (result) {
        case StatisticsResult::stored:
            break;
        case StatisticsResult::summary_unreadable:
            return QStringLiteral(
                "统计数据失败：汇总数据文件基础库.edb无法读取，统计数据没有改变。");
        case StatisticsResult::statistics_unreadable:
            return QStringLiteral(
                "统计数据失败：统计数据文件统计库.edb无法打开，统计数据没有改变。");
        case StatisticsResult::not_written:
        case StatisticsResult::in_use:
            return QStringLiteral(
                       "统计数据失败：统计数据文件统计库.edb%1，其中原有的数据没有改变。")
                .arg(cannot_write_text(result == StatisticsResult::in_use ? WriteError::in_use
                                                                          : WriteError::failed));
    }
    return {};
}

StatisticsResult compute_district_statistics(RecordEngine& engine, const ProgramLayout& layout,
                                             const RecordKind& kind) {
    engine.close_all_record_files();
    DistrictTotals totals(kind);
    const bool summed =
        layout.open(engine, layout.base_record_file()) == OpenError::none &&
        engine.for_each_record([&totals](const QStringList& record) { totals.add(record); });
    // Closed before the result is looked at, so that a failed reading leaves no record file open
    // either.
    engine.close_all_record_files();
    if (!summed) return StatisticsResult::summary_unreadable;
    if (layout.open(engine, layout.statistics_file()) != OpenError::none) {
        return StatisticsResult::statistics_unreadable;
    }
    const bool written = write_records(engine, totals.records());
    engine.close_all_record_files();
    if (written) return StatisticsResult::stored;
    return engine.last_write_error() == WriteError::in_use ? StatisticsResult::in_use
                                                           : StatisticsResult::not_written;
}

}  // namespace inspection::statistics
