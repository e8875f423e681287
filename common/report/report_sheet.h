#pragma once

#include "common/xls/spreadsheet.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <span>

// The report sheet shared by the three programs' workbooks: a title row, a seal row, a header
// block, a row of column numbers and one row per record. What differs between the workbooks
// (the last column of the title, the header table, the widths, the column count) is data. Rows,
// columns and records count from 1, as in the spreadsheet's own A1 addresses.
namespace inspection::report {

inline constexpr double title_row_height = 40;
inline constexpr double title_font_size = 30;
inline constexpr xls::Rgb title_colour{41, 115, 164};

// How a header range is formatted.
struct HeaderFormat {
    xls::HorizontalAlignment alignment = xls::HorizontalAlignment::general;
    bool wrap = false;
    double row_height = 0;  // points for every row of the range; 0 leaves the rows as they are
};
inline constexpr HeaderFormat plain{};
inline constexpr HeaderFormat centred{xls::HorizontalAlignment::centre};
inline constexpr HeaderFormat wrapped{xls::HorizontalAlignment::general, true};

// One range of a header block: it is merged (unless it is a single cell, end empty), then gets
// its text and format.
struct HeaderRange {
    QStringView start;
    QStringView end;
    QStringView text;
    HeaderFormat format;
};

// The width, in characters, of the columns first to last (letters).
struct ColumnWidth {
    QStringView first;
    QStringView last;
    double characters;
};

struct ReportLayout {
    QStringView last_title_column;  // the title and seal rows span A to this column
    std::span<const HeaderRange> header;
    std::span<const ColumnWidth> column_widths;
    int column_count = 0;       // columns that carry record fields, from A
    int column_number_row = 0;  // the row of column numbers; records follow it
};

// The cells a header range covers; nothing when its addresses are not A1 addresses.
std::optional<xls::CellRange> header_cells(const HeaderRange& range);

// What a column shows in the header's own words: the texts of the header ranges above it, from
// the top down, joined by "/" ("院所基本情况/在园幼儿数（人）/总数").
QString header_caption(std::span<const HeaderRange> header, int column);

// The text of field column of record.
using FieldSource = std::function<QString(int record, int column)>;

// The current range becomes start:end, two A1 addresses; an empty end means the one cell start.
bool select_range(xls::Spreadsheet& sheet, QStringView start, QStringView end = {});

// Names the sheets 表格1, 表格2, ... in order, then makes sheet 1 current.
bool name_sheets(xls::Spreadsheet& sheet);

// Row 1 from A to last_column, merged: the title, 40 points high, in 30-point bold type of the
// title colour, centred.
bool write_title(xls::Spreadsheet& sheet, QStringView last_column, const QString& title);

// Row 2 from A to last_column, merged: "填报单位（盖章）：".
bool write_seal_row(xls::Spreadsheet& sheet, QStringView last_column);

// The header block, range by range in the table's order.
bool write_header_block(xls::Spreadsheet& sheet, std::span<const HeaderRange> header);

bool set_column_widths(xls::Spreadsheet& sheet, std::span<const ColumnWidth> widths);

// The column-number row ("1" to column_count) and, under it, record k in row
// column_number_row + k, each field text unchanged; every cell a one-cell range, not merged.
bool write_record_rows(xls::Spreadsheet& sheet, int column_number_row, int column_count,
                       int record_count, const FieldSource& field);

// The whole first sheet of a report workbook: sheet names, title, seal row, header block,
// column widths and record rows.
bool write_report_sheet(xls::Spreadsheet& sheet, const ReportLayout& layout, const QString& title,
                        int record_count, const FieldSource& field);

}  // namespace inspection::report
