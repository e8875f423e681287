#include "common/analysis/comparison_table.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/files/atomic_copy.h"
#include "common/statistics/district_statistics.h"
#include "common/text/csv.h"
#include "common/xls/cell_address.h"
#include "common/xls/workbook.h"

namespace inspection::analysis {

const QString records_item = QStringLiteral("记录数");
const QString appeared_text = QStringLiteral("新增");
const QString disappeared_text = QStringLiteral("减少");

QString year_text(int year) { return QStringLiteral("%1年").arg(year); }

bureau::Change records_change(const ComparedYears& years, std::size_t row) {
    return bureau::change_between(years.now.records(row), years.then.records(row));
}

namespace {

// The four figures of a change as table cells: numbers without a sign of their own but the
// minus, the per cent to one decimal, empty when the earlier figure is 0.
QStringList figures(const bureau::Change& change) {
    return {QString::number(change.now), QString::number(change.then),
            QString::number(change.difference),
            change.per_cent ? QString::number(*change.per_cent, 'f', 1) : QString()};
}

const report::ReportLayout& sheet_layout(const ComparedYears& years) {
    return years.now.program().workbooks.sheet;
}

QString field_caption(const ComparedYears& years, int field) {
    // The statistics workbook shows field n in column n.
    return report::header_caption(sheet_layout(years).header, field);
}

}  // namespace

std::vector<QStringList> comparison_figure_rows(const ComparedYears& years) {
    const FieldRange totalled = years.now.program().kind.totalled;
    const QStringList& names = statistics::statistics_names();
    std::vector<QStringList> rows;
    for (std::size_t row = 0; row < years.now.rows(); ++row) {
        const QString& district = names[qsizetype(row)];
        rows.push_back(QStringList{district, records_item} + figures(records_change(years, row)));
        for (int n = totalled.first; n <= totalled.last; ++n) {
            rows.push_back(QStringList{district, field_caption(years, n)} +
                           figures(years.comparison.changes[row][n - totalled.first]));
        }
    }
    return rows;
}

namespace {

QByteArray csv_bytes(const ComparedYears& years) {
    QByteArray bytes =
        "\xEF\xBB\xBF" +
        csv_line({QStringLiteral("区县"), QStringLiteral("项目"), QStringLiteral("名称"),
                  QStringLiteral("编码"), QStringLiteral("本年"), year_text(years.year),
                  QStringLiteral("增减"), QStringLiteral("增减（%）")});
    for (QStringList row : comparison_figure_rows(years)) {
        row.insert(2, {});
        row.insert(3, {});
        bytes += csv_line(row);
    }
    const auto add_records = [&](const std::vector<bureau::NamedRecord>& records,
                                 const QString& what) {
        for (const bureau::NamedRecord& record : records) {
            bytes += csv_line({record.district, what, record.name, record.code, {}, {}, {}, {}});
        }
    };
    add_records(years.comparison.appeared, appeared_text);
    add_records(years.comparison.disappeared, disappeared_text);
    return bytes;
}

// The statistics header with the district column first, then the records counted and each
// totalled field, widened to their four figures; columns that the statistics leave empty are left
// out.
class ComparisonSheet {
public:
    ComparisonSheet(const ComparedYears& years, xls::Worksheet& sheet)
        : years_(years), sheet_(sheet), totalled_(years.now.program().kind.totalled) {}

    bool write() {
        const int last_column = first_column(totalled_.last) + figure_count - 1;
        int row = 0;
        return write_title(last_column) && write_header(row) &&
               write_figure_names(++row, last_column) && write_districts(row) &&
               write_records(row += 2) &&
               // The district column takes its names; each figure a number of six digits.
               sheet_.set_column_width({1, 1, 1, 1}, 10 * 256) &&
               sheet_.set_column_width({1, 2, 1, last_column}, 7 * 256);
    }

private:
    // The title over the whole width, and under it what the two years' figures come from.
    bool write_title(int last_column) {
        const QString title = years_.now.program().workbooks.statistics_title +
                              QStringLiteral("：本年与%1对比").arg(year_text(years_.year));
        return write_cells({1, 1, 1, last_column}, title) &&
               sheet_.restyle({1, 1, 1, 1}, {.font_height = title_twips,
                                             .bold = true,
                                             .colour = std::nullopt,
                                             .alignment = xls::HorizontalAlignment::centre,
                                             .wrap = std::nullopt}) &&
               write_cells({2, 1, 2, last_column},
                           QStringLiteral("本年：汇总数据文件；%1：%2")
                               .arg(year_text(years_.year), years_.archive));
    }

    // The statistics workbook's header as placed in this sheet; last_row is set to its last row.
    bool write_header(int& last_row) {
        int first_row = xls::max_rows;
        last_row = 2;
        for (const report::HeaderRange& range : sheet_layout(years_).header) {
            const std::optional<xls::CellRange> cells = report::header_cells(range);
            if (!cells) return false;
            const std::optional<xls::CellRange> placed = place(*cells);
            if (!placed) continue;
            first_row = std::min(first_row, placed->first_row);
            last_row = std::max(last_row, placed->last_row);
            if (!write_header_cells(*placed, range.text.toString())) return false;
        }
        // The records counted stand before the statistics' first field, their caption over the
        // header's rows.
        return write_header_cells(
            {first_row, records_column, last_row, records_column + figure_count - 1}, records_item);
    }

    // Under each item the names of its four figures.
    bool write_figure_names(int row, int last_column) {
        const QStringList figure_names = {QStringLiteral("本年"), year_text(years_.year),
                                          QStringLiteral("增减"), QStringLiteral("增减（%）")};
        for (int column = records_column; column <= last_column; ++column) {
            if (!sheet_.write(row, column, figure_names[(column - records_column) % figure_count]))
                return false;
        }
        return true;
    }

    // A row per statistics record after row, which is left at the last.
    bool write_districts(int& row) {
        const QStringList& names = statistics::statistics_names();
        for (std::size_t r = 0; r < years_.now.rows(); ++r) {
            if (!sheet_.write(++row, 1, names[qsizetype(r)]) ||
                !write_change(row, records_column, records_change(years_, r))) {
                return false;
            }
            for (int n = totalled_.first; n <= totalled_.last; ++n) {
                if (!write_change(row, first_column(n),
                                  years_.comparison.changes[r][n - totalled_.first])) {
                    return false;
                }
            }
        }
        return true;
    }

    // The records that appeared or disappeared, under their own header row at row.
    bool write_records(int row) {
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
        return add_records(years_.comparison.appeared, appeared_text) &&
               add_records(years_.comparison.disappeared, disappeared_text);
    }

    static constexpr int figure_count = 4;
    static constexpr int records_column = 2;
    static constexpr std::uint16_t title_twips = 16 * 20;

    int first_column(int field) const {
        return records_column + (1 + field - totalled_.first) * figure_count;
    }

    // Where the statistics workbook's cells lie in this sheet; nothing for cells of columns
    // left out.
    std::optional<xls::CellRange> place(const xls::CellRange& cells) const {
        const int district = years_.now.program().kind.district;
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

    bool write_header_cells(const xls::CellRange& cells, const QString& text) {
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

    const ComparedYears& years_;
    xls::Worksheet& sheet_;
    FieldRange totalled_;
};

}  // namespace

bool write_comparison_table(const QString& path, ResultFormat format, const ComparedYears& years) {
    if (format == ResultFormat::csv) return write_file_atomically(path, csv_bytes(years));
    xls::Workbook workbook;
    return workbook.add_sheet(QStringLiteral("对比")) &&
           ComparisonSheet(years, workbook.sheet(1)).write() && workbook.save(path);
}

}  // namespace inspection::analysis
