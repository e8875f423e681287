#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace inspection::analysis {

enum class ResultFormat { csv, xls };

// The format a result table's path asks for by its ending (.csv or .xls, any case); nothing for
// any other.
std::optional<ResultFormat> result_format(const QString& path);

// A table of results: its header row, its rows and, for the workbook, its sheet's name, the width
// of each column in characters and which columns hold figures, which the workbook stores as
// numbers so that a spreadsheet can compute with them.
struct ResultTable {
    QString sheet_name;
    QStringList columns;
    std::vector<std::uint16_t> widths;
    std::vector<QStringList> rows;
    std::vector<bool> figures = {};  // per column; a column not listed holds text
};

// Writes the table whole or not at all: CSV in UTF-8 with a byte-order mark, so that Excel and
// WPS read it as Chinese, fields quoted as RFC 4180 asks; or an .xls workbook, of one sheet or,
// past a sheet's 65,536 rows, of as many as the table fills. False, with path as it was, when it
// cannot be written.
bool write_result_table(const QString& path, ResultFormat format, const ResultTable& table);

// The rows of a table too long to hold: handed take, it hands each row to it, in order.
using ResultRows = std::function<void(const std::function<void(const QStringList& row)>& take)>;

// The same for the table whose header, sheet, widths and figures head gives (its rows unused)
// and whose rows come from rows, one at a time: the CSV is written as the rows come, and the
// workbook takes each row as it comes, without the table being held whole.
bool write_result_rows(const QString& path, ResultFormat format, const ResultTable& head,
                       const ResultRows& rows);

}  // namespace inspection::analysis
