#include "tools/bureautool/comparison_report.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/files/atomic_copy.h"
#include "common/statistics/district_statistics.h"
#include "common/text/csv.h"
#include "common/xls/cell_address.h"
#include "common/xls/workbook.h"

namespace inspection::bureautool {
namespace {

const QString appeared_text = QStringLiteral("新增");
const QString disappeared_text = QStringLiteral("减少");
const QString records_item = QStringLiteral("记录数");

QString year_text(int year) { return QStringLiteral("%1年").arg(year); }

// The four figures of a change as report cells: numbers without a sign of their own but the
// minus, the per cent to one decimal, empty when the earlier figure is 0.
QStringList figures(const bureau::Change& change) {
    return {QString::number(change.now), QString::number(change.then),
            QString::number(change.difference),
            change.per_cent ? QString::number(*change.per_cent, 'f', 1) : QString()};
}

// The records counted for statistics record row in both years.
bureau::Change records_change(const ComparisonReport& report, std::size_t row) {
    return bureau::change_between(report.now.records(row), report.then.records(row));
}

const report::ReportLayout& sheet_layout(const ComparisonReport& report) {
    return report.now.program().workbooks.sheet;
}

QString field_caption(const ComparisonReport& report, int field) {
    // The statistics workbook shows field n in column n.
    return report::header_caption(sheet_layout(report).header, field);
}

QByteArray csv_bytes(const ComparisonReport& report) {
    const FieldRange totalled = report.now.program().statistics.totalled;
    QByteArray bytes =
        "\xEF\xBB\xBF" +
        csv_line({QStringLiteral("区县"), QStringLiteral("项目"), QStringLiteral("名称"),
                  QStringLiteral("编码"), QStringLiteral("本年"), year_text(report.year),
                  QStringLiteral("增减"), QStringLiteral("增减（%）")});
    const QStringList& names = statistics::statistics_names();
    for (std::size_t row = 0; row < report.now.rows(); ++row) {
        const QString& district = names[qsizetype(row)];
        bytes += csv_line(QStringList{district, records_item, {}, {}} +
                          figures(records_change(report, row)));
        for (int n = totalled.first; n <= totalled.last; ++n) {
            bytes += csv_line(QStringList{district, field_caption(report, n), {}, {}} +
                              figures(report.comparison.changes[row][n - totalled.first]));
        }
    }
    const auto add_records = [&](const std::vector<bureau::NamedRecord>& records,
                                 const QString& what) {
        for (const bureau::NamedRecord& record : records) {
            bytes += csv_line({record.district, what, record.name, record.code, {}, {}, {}, {}});
        }
    };
    add_records(report.comparison.appeared, appeared_text);
    add_records(report.comparison.disappeared, disappeared_text);
    return bytes;
}

// The statistics header with the district column first, then the records counted and each
// totalled field, widened to their four figures; columns that the statistics leave empty are left
// out.
class ComparisonSheet {
public:
    ComparisonSheet(const ComparisonReport& report, xls::Worksheet& sheet)
        : report_(report), sheet_(sheet), totalled_(report.now.program().statistics.totalled) {}

    bool write() {
        const int last_column = first_column(totalled_.last) + figure_count - 1;
        const QString title = report_.now.program().workbooks.statistics_title +
                              QStringLiteral("：本年与%1对比").arg(year_text(report_.year));
        if (!write_cells({1, 1, 1, last_column}, title) ||
            !sheet_.restyle({1, 1, 1, 1}, {.font_height = title_twips,
                                           .bold = true,
                                           .colour = std::nullopt,
                                           .alignment = xls::HorizontalAlignment::centre,
                                           .wrap = std::nullopt}) ||
            !write_cells({2, 1, 2, last_column},
                         QStringLiteral("本年：汇总数据文件；%1：%2")
                             .arg(year_text(report_.year), report_.archive))) {
            return false;
        }
        int header_first_row = xls::max_rows;
        int header_last_row = 2;
        for (const report::HeaderRange& range : sheet_layout(report_).header) {
            const std::optional<xls::CellRange> cells = report::header_cells(range);
            if (!cells) return false;
            const std::optional<xls::CellRange> placed = place(*cells);
            if (!placed) continue;
            header_first_row = std::min(header_first_row, placed->first_row);
            header_last_row = std::max(header_last_row, placed->last_row);
            if (!write_header(*placed, range.text.toString())) return false;
        }
        // The records counted stand before the statistics' first field, their caption over the
        // header's rows.
        if (!write_header({header_first_row, records_column, header_last_row,
                           records_column + figure_count - 1},
                          records_item)) {
            return false;
        }
        int row = header_last_row + 1;
        const QStringList figure_names = {QStringLiteral("本年"), year_text(report_.year),
                                          QStringLiteral("增减"), QStringLiteral("增减（%）")};
        for (int column = records_column; column <= last_column; ++column) {
            if (!sheet_.write(row, column, figure_names[(column - records_column) % figure_count]))
                return false;
        }
        const QStringList& names = statistics::statistics_names();
        for (std::size_t r = 0; r < report_.now.rows(); ++r) {
            if (!sheet_.write(++row, 1, names[qsizetype(r)]) ||
                !write_change(row, records_column, records_change(report_, r))) {
                return false;
            }
            for (int n = totalled_.first; n <= totalled_.last; ++n) {
                if (!write_change(row, first_column(n),
                                  report_.comparison.changes[r][n - totalled_.first])) {
                    return false;
                }
            }
        }
        row += 2;
        if (!write_row(row, {QStringLiteral("区县"), QStringLiteral("名称"), QStringLiteral("编码"),
                             QStringLiteral("记录")})) {
            return false;
        }
        const auto add_records = [&](const std::vector<bureau::NamedRecord>& records,
                                     const QString& what) {
            for (const bureau::NamedRecord& record : records) {
                if (!write_row(++row, {record.district, record.name, record.code, what})) {
                    return false;
                }
            }
            return true;
        };
        // The district column takes its names; each figure a number of six digits.
        return add_records(report_.comparison.appeared, appeared_text) &&
               add_records(report_.comparison.disappeared, disappeared_text) &&
               sheet_.set_column_width({1, 1, 1, 1}, 10 * 256) &&
               sheet_.set_column_width({1, 2, 1, last_column}, 7 * 256);
    }

private:
    static constexpr int figure_count = 4;
    static constexpr int records_column = 2;
    static constexpr std::uint16_t title_twips = 16 * 20;

    int first_column(int field) const {
        return records_column + (1 + field - totalled_.first) * figure_count;
    }

    // Where the statistics workbook's cells lie in this sheet; nothing for cells of columns
    // left out.
    std::optional<xls::CellRange> place(const xls::CellRange& cells) const {
        const int district = report_.now.program().statistics.district;
        const int first = std::max(cells.first_column, totalled_.first);
        const int last = std::min(cells.last_column, totalled_.last);
        xls::CellRange placed = cells;
        if (cells.first_column <= district && district <= cells.last_column) {
            placed.first_column = placed.last_column = 1;
        } else if (first <= last) {
            placed.first_column = first_column(first);
            placed.last_column = first_column(last) + figure_count - 1;
        } else {
            return std::nullopt;
        }
        return placed;
    }

    bool write_cells(const xls::CellRange& cells, const QString& text) {
        return sheet_.merge(cells) && sheet_.write(cells.first_row, cells.first_column, text);
    }

    bool write_header(const xls::CellRange& cells, const QString& text) {
        return write_cells(cells, text) &&
               sheet_.restyle(cells, {.font_height = std::nullopt,
                                      .bold = std::nullopt,
                                      .colour = std::nullopt,
                                      .alignment = xls::HorizontalAlignment::centre,
                                      .wrap = true});
    }

    // The four figures of a change as numbers from column on, the per cent as the CSV rounds
    // it; no per cent when the earlier figure is 0.
    bool write_change(int row, int column, const bureau::Change& change) {
        const QStringList texts = figures(change);
        for (int k = 0; k < figure_count; ++k) {
            if (texts[k].isEmpty()) continue;
            if (!sheet_.write_number(row, column + k, texts[k].toDouble())) return false;
        }
        return true;
    }

    bool write_row(int row, const QStringList& texts) {
        for (int column = 1; column <= texts.size(); ++column) {
            if (!sheet_.write(row, column, texts[column - 1])) return false;
        }
        return true;
    }

    const ComparisonReport& report_;
    xls::Worksheet& sheet_;
    FieldRange totalled_;
};

}  // namespace

bool write_comparison_report(const QString& path, ReportFormat format,
                             const ComparisonReport& report) {
    if (format == ReportFormat::csv) return write_file_atomically(path, csv_bytes(report));
    xls::Workbook workbook;
    return workbook.add_sheet(QStringLiteral("对比")) &&
           ComparisonSheet(report, workbook.sheet(1)).write() && workbook.save(path);
}

QString comparison_text(const ComparisonReport& report) {
    QString text = QStringLiteral("%1：%2\n").arg(year_text(report.year), report.archive);
    text += QStringLiteral("区县\t本年记录数\t%1\t增减\n").arg(year_text(report.year));
    const QStringList& names = statistics::statistics_names();
    for (std::size_t row = 0; row < report.now.rows(); ++row) {
        const bureau::Change change = records_change(report, row);
        text += QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(names[qsizetype(row)])
                    .arg(change.now)
                    .arg(change.then)
                    .arg(change.difference);
    }
    const auto list = [&](const std::vector<bureau::NamedRecord>& records, const QString& what) {
        text += QStringLiteral("%1 %2 条\n").arg(what).arg(records.size());
        for (const bureau::NamedRecord& record : records) {
            text += QStringLiteral("  %1\t%2\t%3\n").arg(record.district, record.name, record.code);
        }
    };
    list(report.comparison.appeared, appeared_text);
    list(report.comparison.disappeared, disappeared_text);
    return text;
}

}  // namespace inspection::bureautool
